#pragma once
// The native ads of the lists, from AdMob alone: a queue of loaded ads and a list of slots
// waiting for one, paired first come, first served -- the oldest waiting slot gets the oldest
// ad. One request is made per registered slot, and two when the network starts, so a slot that
// is filled normally leaves one ad waiting for the next.
//
// The SDK's loaded event arrives on its own thread: it only queues the ad and leaves the
// pairing to the main thread (the SDK's executor). Everything else runs on the main thread.

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Ref.h"

namespace sdk::admob {
class AdLoader;
class NativeAd;
}  // namespace sdk::admob

namespace app {

class AdmobController;
class NativeComponentsContainer;

struct LoadedNative {
    LoadedNative(std::shared_ptr<sdk::admob::AdLoader> adLoader, std::shared_ptr<sdk::admob::NativeAd> nativeAd)
        : AdLoader(std::move(adLoader)), NativeAd(std::move(nativeAd)) {}
    std::shared_ptr<sdk::admob::AdLoader> AdLoader;
    std::shared_ptr<sdk::admob::NativeAd> NativeAd;
};

class NativeAdController {
public:
    explicit NativeAdController(AdmobController& controller) : _admobController(controller) {}
    ~NativeAdController();

    // A slot waits for an ad; one more ad is requested for it.
    void RegisterNative(NativeComponentsContainer& container);
    void UnregisterNative(NativeComponentsContainer& container);
    // Requests one ad (nothing when the native unit id is empty), `count` ads.
    void LoadAd();
    void LoadAd(int count);

    size_t WaitingSlots() const { return _freeContainers.size(); }
    size_t WaitingAds() const;

private:
    void SetFillIfLoaded();

    AdmobController& _admobController;
    std::vector<engine::Ref<NativeComponentsContainer>> _freeContainers;
    mutable std::mutex _queueMutex;  // the queue is written on the SDK's thread
    std::deque<LoadedNative> _freeLoadedNative;
    // The loaders whose ads have not arrived yet.
    std::vector<std::shared_ptr<sdk::admob::AdLoader>> _pending;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace app

/*
 * Keeps two first-in, first-out lists, one of slots without an ad and one of loaded ads without a
 * slot, and joins their heads. Registering a slot sends a request and tries a pairing at once; an
 * arriving ad is queued under the mutex and tries a pairing later through the SDK's executor. The
 * slot list has no lock, so it belongs to the main thread, while the ad queue and the pending
 * loaders are shared with the SDK's callbacks.
 */
#include "ads/NativeAdController.h"

#include <algorithm>

#include "ads/AdmobController.h"
#include "ads/NativeComponentsContainer.h"
#include "engine/base/Log.h"
#include "sdk/ads/AdmobSdk.h"

namespace app {

NativeAdController::~NativeAdController() = default;

void NativeAdController::LoadAd() {
    const std::string& id = _admobController.Keys.NativeAdId;
    if (id.empty()) return;
    auto loader = sdk::admob::AdLoader::ForNativeAd(id);
    std::weak_ptr<bool> alive = _alive;
    // The handlers are stored in the loader's own events, so a strong capture here would make the
    // loader keep itself alive.
    std::weak_ptr<sdk::admob::AdLoader> weakLoader = loader;
    // Raised on the SDK's thread: only queue the ad; the pairing waits for the main thread.
    loader->OnNativeAdLoaded.Subscribe([this, alive, weakLoader](const std::shared_ptr<sdk::admob::NativeAd>& ad) {
        if (!alive.lock()) return;
        {
            std::lock_guard lock(_queueMutex);
            // The queue entry takes its strong reference before the pending one is erased, since
            // that erase may drop the last other owner.
            _freeLoadedNative.emplace_back(weakLoader.lock(), ad);
            std::erase_if(_pending, [&](const auto& pending) { return pending == weakLoader.lock(); });
        }
        sdk::admob::MobileAdsEventExecutor::ExecuteInUpdate([this, alive] {
            if (alive.lock()) SetFillIfLoaded();
        });
    });
    loader->OnAdFailedToLoad.Subscribe([this, alive, weakLoader](const sdk::admob::LoadAdError& error) {
        if (!alive.lock()) return;
        engine::Log::Info("Admob native ad failed to load: " + error.GetMessage());
        std::lock_guard lock(_queueMutex);
        std::erase_if(_pending, [&](const auto& pending) { return pending == weakLoader.lock(); });
    });
    {
        // Pending before the request goes out, so that whichever handler runs finds the entry to
        // erase. The scope ends first because the handlers take the same non-recursive mutex.
        std::lock_guard lock(_queueMutex);
        _pending.push_back(loader);
    }
    loader->LoadAd(_admobController.GetBuildedRequest());
}

void NativeAdController::LoadAd(int count) {
    for (int i = 0; i < count; ++i) LoadAd();
}

void NativeAdController::RegisterNative(NativeComponentsContainer& container) {
    _freeContainers.emplace_back(&container);
    LoadAd();
    // Serves the slot at the head of the list, which is not this one if others were already
    // waiting.
    SetFillIfLoaded();
}

void NativeAdController::UnregisterNative(NativeComponentsContainer& container) {
    std::erase_if(_freeContainers, [&](const auto& slot) { return !slot || slot.Get() == &container; });
}

size_t NativeAdController::WaitingAds() const {
    std::lock_guard lock(_queueMutex);
    return _freeLoadedNative.size();
}

// Pairs at most one slot with one ad per call; with either list empty, the other is left as it is.
void NativeAdController::SetFillIfLoaded() {
    // Slots destroyed without unregistering (their scene went first) are dropped on the way.
    std::erase_if(_freeContainers, [](const auto& slot) { return !slot; });
    if (_freeContainers.empty()) return;
    std::optional<LoadedNative> loaded;
    {
        std::lock_guard lock(_queueMutex);
        if (_freeLoadedNative.empty()) return;
        loaded.emplace(std::move(_freeLoadedNative.front()));
        _freeLoadedNative.pop_front();
    }
    NativeComponentsContainer* container = _freeContainers.front().Get();
    // Off the list before it is filled, so one registration brings one ad; another takes a new
    // registration.
    _freeContainers.erase(_freeContainers.begin());
    container->SetLoadedNative(*loaded);
}

}  // namespace app

#pragma once
// The AdMob side of advertising: the network controller with its consent flag (preference
// "IsAdmobNpa": "1" non-personalised ads, "0" personalised), the request every load is built
// with, and the four ad units it puts second in every waterfall, plus the native ads.
//
// The SDK raises its callbacks on its own thread; the units handle them where they arrive, and
// every result delivery -- with the time-scale and blocking-layer changes and the next load --
// is queued through the SDK's main-thread executor.
//
// Full-screen unit: Empty -> Loading (LoadAd) -> Loaded (ad held) -> Showing (ShowAd) -> result
// reported -> Loading again. A failed load returns to Empty until the next LoadAd. A rewarded ad
// closed before its reward reports nothing and cannot be shown again.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsTypes.h"
#include "ads/BaseAdController.h"
#include "ads/GeneralAdSettings.h"
#include "ads/NativeAdController.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class CanvasGroup;
}
namespace sdk::admob {
class BannerView;
class InterstitialAd;
class RewardedAd;
class AppOpenAd;
struct AdRequest;
struct LoadAdError;
}  // namespace sdk::admob

namespace app {

class AdmobController;

namespace admob {

class BannerAd final : public IBanner {
public:
    explicit BannerAd(AdmobController& controller);
    ~BannerAd() override;

    engine::Event<IBanner&>& OnLoadedEvent() override { return _onLoadedEvent; }
    void Show() override;
    void Hide() override;
    void LoadAd();

private:
    AdmobController& _admobController;
    std::unique_ptr<sdk::admob::BannerView> _bannerAd;
    engine::Event<IBanner&> _onLoadedEvent;
    engine::Subscription _loaded, _failed;
    std::atomic<bool> _loadedOnce{false};
};

// What the three full-screen units share: the held ad, the show request in progress and the
// delivery of its result on the main thread.
template <typename SdkAd>
class FullScreenUnit : public IAds {
public:
    ~FullScreenUnit() override;
    bool IsLoaded() const override;
    void LoadAd() override;

protected:
    FullScreenUnit(AdmobController& controller, std::string AdmobKeys::*id, const char* loadFailure)
        : _admobController(controller), _id(id), _loadFailure(loadFailure) {}
    void AdCallback(std::shared_ptr<SdkAd> ad, const std::optional<sdk::admob::LoadAdError>& error);
    // Queues the delivery of `result` on the main thread.
    void Report(AdsResult result);
    // Main thread, just before the caller's callback.
    virtual void BeforeResult() {}
    // Called with a newly held ad, on the SDK's thread.
    virtual void OnHeld(SdkAd&) {}

    AdmobController& _admobController;
    std::shared_ptr<SdkAd> _ad;
    AdsResultAction _resultAction;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

private:
    std::string AdmobKeys::*_id;
    const char* _loadFailure;
};

class InterAd final : public FullScreenUnit<sdk::admob::InterstitialAd> {
public:
    explicit InterAd(AdmobController& controller);
    void ShowAd(AdsResultAction resultAction) override;
    // Swallows taps while the ad is up; set by the ads controller.
    engine::Ref<engine::CanvasGroup> BlockingImage;

private:
    void BeforeResult() override;
    void OnHeld(sdk::admob::InterstitialAd& ad) override;
    void SetBlocked(bool blocked);
};

class RewardAd final : public FullScreenUnit<sdk::admob::RewardedAd> {
public:
    explicit RewardAd(AdmobController& controller);
    void ShowAd(AdsResultAction resultAction) override;

private:
    void OnHeld(sdk::admob::RewardedAd& ad) override;
};

}  // namespace admob

class AppOpenAdController final : public admob::FullScreenUnit<sdk::admob::AppOpenAd> {
public:
    explicit AppOpenAdController(AdmobController& controller);
    void ShowAd(AdsResultAction resultAction) override;

private:
    void BeforeResult() override;
    void OnHeld(sdk::admob::AppOpenAd& ad) override;
};

class AdmobController final : public BaseAdController {
public:
    static constexpr const char* IsAdmobNpaKey = "IsAdmobNpa";
    // The ids the network publishes for testing.
    static AdmobKeys TestAdmobKeys();

    AdmobController(AdmobSettingsParameters parameters, bool isTest);
    ~AdmobController() override;

    // Starts the SDK and, without waiting for it, the first loads of every format.
    void Initialize();
    // A new request carrying the consent as its "npa" extra.
    sdk::admob::AdRequest GetBuildedRequest() const;

    void SetIsPersonalizeAds(bool value) override;
    bool NeedShowConsentPage() const override;
    std::string Name() const override { return Parameters.MediatorName; }
    std::string PrivacyPolicyLink() const override { return Parameters.PrivacyPolicyLink; }

    const AdmobSettingsParameters Parameters;
    const AdmobKeys Keys;
    const std::shared_ptr<AppOpenAdController> AppOpenAd;
    const std::shared_ptr<admob::BannerAd> BannerAd;
    const std::shared_ptr<admob::InterAd> InterAd;
    const std::shared_ptr<admob::RewardAd> RewardAd;
    const std::unique_ptr<app::NativeAdController> NativeAdController;

private:
    // "0" while personalised, "1" while not.
    std::string IsAdmobNpa() const { return IsPersonalizeAds() ? "0" : "1"; }
};

}  // namespace app

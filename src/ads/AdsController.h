#pragma once
// The one orchestrator of advertising. Pages never talk to a network: they call
// AdsController::Instance() and receive one AdsResult through their callback.
//
// Every full-screen waterfall asks the networks in the order their controllers were added to
// AdControllers; before StartLoadingAds the waterfalls are empty, so a show request gets
// NotReady and the banner shows nothing. Regaining the focus asks for an app-open ad.

#include <memory>
#include <vector>

#include "ads/AdWaterfallBaseClass.h"
#include "ads/AdmobController.h"
#include "ads/ApplovinController.h"
#include "ads/BannerAdWaterfall.h"
#include "ads/BaseAdController.h"
#include "ads/GeneralAdSettings.h"
#include "engine/base/ServiceSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace app {

class AdsController : public engine::Component {
public:
    explicit AdsController(GeneralAdSettings adSettings);
    ~AdsController() override;

    // The controller of this run; null before its component was created and after it went. The
    // component lends itself to Slot() when it wakes and withdraws when it goes.
    static AdsController* Instance() { return Slot().Get().get(); }
    static engine::ServiceSlot<AdsController>& Slot();

    // True when at least one network controller still needs the user's consent.
    bool NeedShowConsentPage() const;
    // Fills the waterfalls with the network sources and starts the networks. Once per run.
    void StartLoadingAds();
    void ShowBanner();
    void HideBanner();
    void ShowInterAd(AdsResultAction resultAction);
    void ShowRewardAd(AdsResultAction resultAction);
    void ShowAppOpenAd(AdsResultAction resultAction);
    // Forwarded to the AdMob controller's native ads.
    void RegisterNative(NativeComponentsContainer& container);
    void UnregisterNative(NativeComponentsContainer& container);

    // Whether ads may show over the app's pages at all: not while the consent page or the
    // catalog loading page is up. Until allowed, the banner stays hidden and focus brings no
    // app-open ad; the start-up allows them with the main menu. Default: not allowed.
    void SetAdsOverPagesAllowed(bool allowed);
    bool AdsOverPagesAllowed() const { return _adsOverPagesAllowed; }

    // The full-screen layer that swallows taps while an AdMob interstitial is up (editor data).
    void SetBlockingImage(engine::CanvasGroup* blockingImage) { blockingImage_ = blockingImage; }

    app::ApplovinController* ApplovinController() const { return _applovinController.get(); }
    app::AdmobController* AdmobController() const { return _admobController.get(); }

    const std::vector<std::shared_ptr<BaseAdController>>& AdControllers() const { return _adControllers; }
    const GeneralAdSettings& AdSettings() const { return _adSettings; }
    bool HasStartedLoadingAds() const { return _startedLoadingAds; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    GeneralAdSettings _adSettings;
    std::vector<std::shared_ptr<BaseAdController>> _adControllers;
    std::unique_ptr<BannerAdWaterfall> _bannerAd;
    std::unique_ptr<InterAdWaterfall> _interAd;
    std::unique_ptr<RewardAdWaterfall> _rewardAd;
    std::unique_ptr<AppOpenAdWaterfall> _appOpenAd;
    std::shared_ptr<app::ApplovinController> _applovinController;
    std::shared_ptr<app::AdmobController> _admobController;
    engine::Ref<engine::CanvasGroup> blockingImage_;
    bool _startedLoadingAds = false;
    bool _adsOverPagesAllowed = false;
};

}  // namespace app

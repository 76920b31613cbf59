/*
 * Owns one waterfall per ad format and the two network controllers, and passes show requests to
 * the matching waterfall. Awake builds them all, StartLoadingAds fills the waterfalls and starts
 * the first loads, and OnDestroy takes everything down. The show and hide calls use the waterfalls
 * unchecked, so they belong between Awake and OnDestroy.
 */
#include "ads/AdsController.h"

#include "engine/base/Log.h"

namespace app {

AdsController::AdsController(GeneralAdSettings adSettings) : _adSettings(std::move(adSettings)) {}

AdsController::~AdsController() { Slot().Withdraw(*this); }

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
engine::ServiceSlot<AdsController>& AdsController::Slot() {
    static engine::ServiceSlot<AdsController> slot;
    return slot;
}

void AdsController::Awake() {
    Slot().Lend(*this);
    _bannerAd = std::make_unique<BannerAdWaterfall>();
    // No banner until the start-up allows ads over its pages.
    _bannerAd->Hide();
    _interAd = std::make_unique<InterAdWaterfall>(_adSettings);
    _rewardAd = std::make_unique<RewardAdWaterfall>(_adSettings);
    _appOpenAd = std::make_unique<AppOpenAdWaterfall>(_adSettings);
    _applovinController = std::make_shared<app::ApplovinController>(_adSettings.ApplovinSettings);
    _admobController = std::make_shared<app::AdmobController>(_adSettings.AdmobSettings, _adSettings.IsTestAds);
    _adControllers.push_back(_applovinController);
    _adControllers.push_back(_admobController);
}

void AdsController::OnDestroy() {
    Slot().Withdraw(*this);
    // The waterfalls hold the units; the units go before the controllers they refer to.
    _bannerAd.reset();
    _interAd.reset();
    _rewardAd.reset();
    _appOpenAd.reset();
    // This list shares ownership of both controllers, so it is emptied before the two resets below
    // drop the remaining pointers held here.
    _adControllers.clear();
    _applovinController.reset();
    _admobController.reset();
}

bool AdsController::NeedShowConsentPage() const {
    for (const auto& controller : _adControllers)
        if (controller->NeedShowConsentPage()) return true;
    return false;
}

void AdsController::StartLoadingAds() {
    // A second run would append every unit to its waterfall again.
    if (_startedLoadingAds) {
        engine::Log::Warning("AdsController: StartLoadingAds was called twice; the second call is ignored");
        return;
    }
    _startedLoadingAds = true;
    // Order sets priority: AppLovin's units go in first, so AdMob's serve a full-screen request
    // only when AppLovin's are not ready.
    _appOpenAd->AddLastToWaterfall(_applovinController->AppOpenAd);
    _bannerAd->AddLastToWaterfall(_applovinController->BannerAd);
    _interAd->AddLastToWaterfall(_applovinController->InterAd);
    _rewardAd->AddLastToWaterfall(_applovinController->RewardAd);
    _applovinController->Initialize();

    // Set before the unit joins its waterfall, so its first show already has the layer to block
    // taps with.
    _admobController->InterAd->BlockingImage = blockingImage_;
    _appOpenAd->AddLastToWaterfall(_admobController->AppOpenAd);
    _bannerAd->AddLastToWaterfall(_admobController->BannerAd);
    _interAd->AddLastToWaterfall(_admobController->InterAd);
    _rewardAd->AddLastToWaterfall(_admobController->RewardAd);
    // Initialised after its units are added, because the AdMob banner announces only its first
    // load and the waterfall must be listening by then.
    _admobController->Initialize();
}

void AdsController::RegisterNative(NativeComponentsContainer& container) {
    // There is no controller before Awake or after OnDestroy; a container that comes or goes then
    // is ignored.
    if (_admobController) _admobController->NativeAdController->RegisterNative(container);
}

void AdsController::UnregisterNative(NativeComponentsContainer& container) {
    if (_admobController) _admobController->NativeAdController->UnregisterNative(container);
}

void AdsController::SetAdsOverPagesAllowed(bool allowed) {
    // Repeating the current value does nothing, so the banner is touched only on a change.
    if (_adsOverPagesAllowed == allowed) return;
    _adsOverPagesAllowed = allowed;
    if (allowed)
        ShowBanner();
    else
        HideBanner();
}

void AdsController::ShowBanner() { _bannerAd->Show(); }
void AdsController::HideBanner() { _bannerAd->Hide(); }
void AdsController::ShowInterAd(AdsResultAction resultAction) { _interAd->ShowAd(std::move(resultAction)); }
void AdsController::ShowRewardAd(AdsResultAction resultAction) { _rewardAd->ShowAd(std::move(resultAction)); }
void AdsController::ShowAppOpenAd(AdsResultAction resultAction) { _appOpenAd->ShowAd(std::move(resultAction)); }

void AdsController::OnApplicationFocus(bool hasFocus) {
    // Nobody waits for this result, hence the null callback. During the format's cool-down the
    // waterfall answers NotReady at once, so quick returns to the app show no further ad.
    if (hasFocus && _adsOverPagesAllowed) _appOpenAd->ShowAd(nullptr);
}

}  // namespace app

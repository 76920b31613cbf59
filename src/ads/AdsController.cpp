#include "ads/AdsController.h"

#include "engine/platform/Log.h"

namespace app {

AdsController::AdsController(GeneralAdSettings adSettings) : _adSettings(std::move(adSettings)) {}

AdsController::~AdsController() {
    if (_instance == this) _instance = nullptr;
}

void AdsController::Awake() {
    _instance = this;
    _bannerAd = std::make_unique<BannerAdWaterfall>();
    _interAd = std::make_unique<InterAdWaterfall>(_adSettings);
    _rewardAd = std::make_unique<RewardAdWaterfall>(_adSettings);
    _appOpenAd = std::make_unique<AppOpenAdWaterfall>(_adSettings);
    // The network controllers join here, the second network's first, once their adapters exist.
}

void AdsController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

bool AdsController::NeedShowConsentPage() const {
    for (const auto& controller : _adControllers)
        if (controller->NeedShowConsentPage()) return true;
    return false;
}

void AdsController::StartLoadingAds() {
    if (_startedLoadingAds) {
        engine::Log::Warning("AdsController: StartLoadingAds was called twice; the second call is ignored");
        return;
    }
    _startedLoadingAds = true;
}

void AdsController::ShowBanner() { _bannerAd->Show(); }
void AdsController::HideBanner() { _bannerAd->Hide(); }
void AdsController::ShowInterAd(AdsResultAction resultAction) { _interAd->ShowAd(std::move(resultAction)); }
void AdsController::ShowRewardAd(AdsResultAction resultAction) { _rewardAd->ShowAd(std::move(resultAction)); }
void AdsController::ShowAppOpenAd(AdsResultAction resultAction) { _appOpenAd->ShowAd(std::move(resultAction)); }

void AdsController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) _appOpenAd->ShowAd(nullptr);
}

}  // namespace app

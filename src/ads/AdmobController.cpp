/*
 * Loads and shows ads through the AdMob SDK and reports how each full-screen show ended. LoadAd
 * requests an ad, AdCallback keeps it, and ShowAd stores the caller's callback and presents the
 * ad. SDK events then reach Report, which moves to the main thread, undoes any pause, delivers the
 * result and starts the next load, so the cycle repeats. Callbacks test the unit's _alive token
 * first, because they can arrive after the unit is gone.
 */
#include "ads/AdmobController.h"

#include "engine/base/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "sdk/ads/AdmobSdk.h"

namespace app {
namespace {

using sdk::admob::MobileAdsEventExecutor;

}  // namespace

// ---- AdmobController ----------------------------------------------------------------------

AdmobKeys AdmobController::TestAdmobKeys() {
    return {"ca-app-pub-3940256099942544~3347511713", "ca-app-pub-3940256099942544/9257395921",
            "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712",
            "ca-app-pub-3940256099942544/5224354917", "ca-app-pub-3940256099942544/2247696110"};
}

// Keys must be set before the units, since BannerAd's constructor already reads
// controller.Keys.BannerId; the header's member order ensures it. The units receive a controller
// that is still being built, so their constructors may use only Parameters and Keys.
AdmobController::AdmobController(AdmobSettingsParameters parameters, bool isTest)
    : BaseAdController(AdsMediator::Admob),
      Parameters(std::move(parameters)),
      Keys(isTest ? TestAdmobKeys() : Parameters.Keys),
      AppOpenAd(std::make_shared<AppOpenAdController>(*this)),
      BannerAd(std::make_shared<admob::BannerAd>(*this)),
      InterAd(std::make_shared<admob::InterAd>(*this)),
      RewardAd(std::make_shared<admob::RewardAd>(*this)),
      NativeAdController(std::make_unique<app::NativeAdController>(*this)) {
    // A saved "0" means personalised and any other saved text means not. With nothing saved the
    // flag starts as true, while NeedShowConsentPage still asks for the page.
    if (engine::Preferences::HasKey(IsAdmobNpaKey))
        _isPersonalizeAds = engine::Preferences::GetString(IsAdmobNpaKey) == "0";
    else
        _isPersonalizeAds = true;
}

AdmobController::~AdmobController() = default;

// The base call comes first because IsAdmobNpa reads the flag it sets: true is saved as "0", false
// as "1". Saving the key also makes NeedShowConsentPage return false from then on.
void AdmobController::SetIsPersonalizeAds(bool value) {
    BaseAdController::SetIsPersonalizeAds(value);
    engine::Preferences::SetString(IsAdmobNpaKey, IsAdmobNpa());
}

bool AdmobController::NeedShowConsentPage() const { return !engine::Preferences::HasKey(IsAdmobNpaKey); }

// Built afresh for each load, so a changed consent applies from the next request; ads already held
// were requested with the old value.
sdk::admob::AdRequest AdmobController::GetBuildedRequest() const {
    sdk::admob::AdRequest request;
    request.AddExtra("npa", IsAdmobNpa());
    return request;
}

void AdmobController::Initialize() {
    sdk::admob::MobileAds::Initialize([] {});
    AppOpenAd->LoadAd();
    BannerAd->LoadAd();
    InterAd->LoadAd();
    RewardAd->LoadAd();
    NativeAdController->LoadAd(2);
}

namespace admob {

// ---- BannerAd -----------------------------------------------------------------------------

BannerAd::BannerAd(AdmobController& controller)
    : _admobController(controller),
      _bannerAd(std::make_unique<sdk::admob::BannerView>(controller.Keys.BannerId, sdk::admob::AdSize::Banner(),
                                                         sdk::admob::AdPosition::Bottom)) {
    // Runs on the SDK's thread; the waterfall it reaches only reads and writes its own fields,
    // and showing or hiding the view is safe from any thread.
    // Only the first load is announced: the waterfall takes the first banner that loads.
    _loaded = _bannerAd->OnBannerAdLoaded.Listen([this] {
        // exchange returns the previous value: the first load sees false and goes on, later loads
        // see true and stop here.
        if (_loadedOnce.exchange(true)) return;
        // Hidden before the event is raised, so a handler that calls Show has the last word.
        _bannerAd->Hide();
        _onLoadedEvent.Invoke(*this);
    });
    _failed = _bannerAd->OnBannerAdLoadFailed.Listen([](const sdk::admob::LoadAdError& error) {
        engine::Log::Info("Admob banner ad failed to load: " + error.GetMessage());
    });
}

// Defined here because the header only forward-declares BannerView, and unique_ptr needs the
// complete type to delete it.
BannerAd::~BannerAd() = default;

void BannerAd::LoadAd() {
    // With an empty id no request is made, so this banner never announces itself to the waterfall.
    if (_admobController.Keys.BannerId.empty()) return;
    _bannerAd->LoadAd(_admobController.GetBuildedRequest());
}

void BannerAd::Show() { _bannerAd->Show(); }
void BannerAd::Hide() { _bannerAd->Hide(); }

// ---- Full-screen units --------------------------------------------------------------------

template <typename SdkAd>
FullScreenUnit<SdkAd>::~FullScreenUnit() = default;

template <typename SdkAd>
bool FullScreenUnit<SdkAd>::IsLoaded() const {
    // Holding an ad is not enough, as one that was already shown may still be held.
    return _ad && _ad->CanShowAd();
}

template <typename SdkAd>
void FullScreenUnit<SdkAd>::LoadAd() {
    // The old ad goes before the new request, so IsLoaded is false until AdCallback stores a
    // replacement, and stays false if the load fails.
    if (_ad) {
        _ad->Destroy();
        _ad.reset();
    }
    // _id points to a member of AdmobKeys, which lets the shared code read each unit's own key;
    // InterAd, for example, passes InterstitialAdId.
    const std::string& id = _admobController.Keys.*_id;
    if (id.empty()) return;
    std::weak_ptr<bool> alive = _alive;
    SdkAd::Load(id, _admobController.GetBuildedRequest(),
                [this, alive](std::shared_ptr<SdkAd> ad, std::optional<sdk::admob::LoadAdError> error) {
                    if (alive.lock()) AdCallback(std::move(ad), error);
                });
}

template <typename SdkAd>
void FullScreenUnit<SdkAd>::AdCallback(std::shared_ptr<SdkAd> ad, const std::optional<sdk::admob::LoadAdError>& error) {
    // A load counts only with an ad and no error. Otherwise the unit stays empty, and nothing is
    // retried until LoadAd is called again.
    if (!ad || error) {
        engine::Log::Info(std::string(_loadFailure) + (error ? error->GetMessage() : std::string()));
        return;
    }
    _ad = std::move(ad);
    // Subscriptions belong to the ad object, so they are made again for each ad that is loaded.
    OnHeld(*_ad);
    // A loaded ad that cannot present itself still owes its caller one result.
    _ad->OnAdFullScreenContentFailed.Subscribe([this, alive = std::weak_ptr<bool>(_alive)](const std::string& message) {
        if (!alive.lock()) return;
        engine::Log::Info(std::string("Admob ad failed to show: ") + message);
        Report(AdsResult::Error);
    });
}

template <typename SdkAd>
void FullScreenUnit<SdkAd>::Report(AdsResult result) {
    // Queued even when the caller is on the main thread, so a NotReady result also arrives after
    // ShowAd has returned.
    MobileAdsEventExecutor::ExecuteInUpdate([this, result, alive = std::weak_ptr<bool>(_alive)] {
        if (!alive.lock()) return;
        BeforeResult();
        // The callback is moved out and cleared before it runs, so one that calls ShowAd again can
        // store a new callback without losing it. A second Report for the same show finds nothing
        // to call.
        AdsResultAction action = std::move(_resultAction);
        _resultAction = nullptr;
        if (action) action(result);
        // Reached for every result, NotReady and Error included, so a failed show also leads to a
        // new load.
        LoadAd();
    });
}

// The template bodies live in this file, so each SDK ad type needs its instantiation here for
// other files to link.
template class FullScreenUnit<sdk::admob::InterstitialAd>;
template class FullScreenUnit<sdk::admob::RewardedAd>;
template class FullScreenUnit<sdk::admob::AppOpenAd>;

InterAd::InterAd(AdmobController& controller)
    : FullScreenUnit(controller, &AdmobKeys::InterstitialAdId, "interstitialAd FailedToLoadError Message is ") {}

// Without a blocking layer only the time scale changes.
void InterAd::SetBlocked(bool blocked) {
    SetGameTimeScale(blocked ? 0.0f : 1.0f);
    if (auto* blocking = BlockingImage.Get()) blocking->SetBlocksRaycasts(blocked);
}

void InterAd::ShowAd(AdsResultAction resultAction) {
    _resultAction = std::move(resultAction);
    // Blocks even when no ad is ready; the NotReady report then unblocks through BeforeResult.
    SetBlocked(true);
    if (IsLoaded())
        _ad->Show();
    else
        Report(AdsResult::NotReady);
}

void InterAd::BeforeResult() { SetBlocked(false); }

void InterAd::OnHeld(sdk::admob::InterstitialAd& ad) {
    // An interstitial has no reward to earn, so closing it counts as Watched however soon that
    // happens.
    ad.OnAdFullScreenContentClosed.Subscribe([this, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.lock()) Report(AdsResult::Watched);
    });
}

RewardAd::RewardAd(AdmobController& controller)
    : FullScreenUnit(controller, &AdmobKeys::RewardedAdId, "rewardedAd loadAdError Message is ") {}

// Leaves the time scale alone: an ad closed before its reward reports nothing, so no BeforeResult
// would follow to end a pause.
void RewardAd::ShowAd(AdsResultAction resultAction) {
    _resultAction = std::move(resultAction);
    if (!IsLoaded()) {
        Report(AdsResult::NotReady);
        return;
    }
    _ad->Show([this, alive = std::weak_ptr<bool>(_alive)](const sdk::admob::Reward&) {
        if (alive.lock()) Report(AdsResult::Watched);
    });
}

void RewardAd::OnHeld(sdk::admob::RewardedAd&) {}

}  // namespace admob

// ---- App-open -----------------------------------------------------------------------------

AppOpenAdController::AppOpenAdController(AdmobController& controller)
    : FullScreenUnit(controller, &AdmobKeys::AppOpenAdId, "AppOpenAd FailedToLoadError Message is ") {}

void AppOpenAdController::ShowAd(AdsResultAction resultAction) {
    _resultAction = std::move(resultAction);
    // Time stops on both paths below, and BeforeResult restarts it once the report is delivered.
    SetGameTimeScale(0);
    if (IsLoaded())
        _ad->Show();
    else
        Report(AdsResult::NotReady);
}

void AppOpenAdController::BeforeResult() { SetGameTimeScale(1); }

void AppOpenAdController::OnHeld(sdk::admob::AppOpenAd& ad) {
    ad.OnAdFullScreenContentClosed.Subscribe([this, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.lock()) Report(AdsResult::Watched);
    });
}

}  // namespace app

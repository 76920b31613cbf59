/*
 * Connects the AppLovin SDK's global events to one network's ad units and keeps the stored consent
 * in step with the SDK's flags. The controller builds the units, which subscribe at once; the
 * SDK's start event then triggers the first loads. Events that change a unit go through
 * OnMainThread, which drops them once the unit's alive flag has expired. The full-screen formats
 * share one code path and look up their SDK calls, event set and ad-unit id in a per-format table.
 * Their results pass through OnAdResult, which restores the clock, reports to the caller and loads
 * again.
 */
#include "ads/ApplovinController.h"

#include "base/EventExecutorInUpdate.h"
#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "sdk/ads/ApplovinSdk.h"

namespace app {
namespace {

using sdk::applovin::ApplovinSdk;
using sdk::applovin::ErrorInfo;

// Runs `action` on the main thread, in the frame after the SDK raised its event, unless the
// unit has gone meanwhile.
void OnMainThread(const std::shared_ptr<bool>& alive, std::function<void()> action) {
    // Only a weak pointer to the flag is queued, so waiting work does not prolong the flag's life:
    // once the unit's fields are destroyed the lock fails and the action, which holds a raw
    // pointer to the unit, is skipped.
    EventExecutorInUpdate::ExecuteInUpdate([weak = std::weak_ptr<bool>(alive), action = std::move(action)] {
        if (weak.lock()) action();
    });
}

// Holds what differs between the formats, so that loading, showing and failure handling need no
// branch per format.
struct FormatTable {
    sdk::applovin::FullScreenEvents& Events;
    // A pointer to member rather than a string, because the tables are static and shared while the
    // id belongs to each controller's own Parameters.
    std::string ApplovinSettingsParameters::*UnitId;
    void (*Load)(const std::string&);
    bool (*Ready)(const std::string&);
    void (*Show)(const std::string&);
    // Reported when ShowAd finds nothing loaded: NotReady for rewarded ads, Error for the other
    // two formats.
    AdsResult NotLoadedResult;
    const char* LoadFailure;
    const char* DisplayFailure;
};

// The tables are built on first use and stay until the program ends, so the returned reference may
// be kept.
const FormatTable& TableOf(applovin::FullScreenFormat format) {
    static const FormatTable inter{ApplovinSdk::Interstitial,         &ApplovinSettingsParameters::InterstitialAdUnitId,
                                   &ApplovinSdk::LoadInterstitial,    &ApplovinSdk::IsInterstitialReady,
                                   &ApplovinSdk::ShowInterstitial,    AdsResult::Error,
                                   "Applovin inter failed to load: ", "Applovin inter failed to display: "};
    static const FormatTable reward{ApplovinSdk::Rewarded,
                                    &ApplovinSettingsParameters::RewardedAdUnitId,
                                    &ApplovinSdk::LoadRewardedAd,
                                    &ApplovinSdk::IsRewardedAdReady,
                                    &ApplovinSdk::ShowRewardedAd,
                                    AdsResult::NotReady,
                                    "Applovin reward ad failed to load: ",
                                    "Rewarded ad failed to display with error code: "};
    static const FormatTable appOpen{ApplovinSdk::AppOpen,
                                     &ApplovinSettingsParameters::AppOpenAdUnitId,
                                     &ApplovinSdk::LoadAppOpenAd,
                                     &ApplovinSdk::IsAppOpenAdReady,
                                     &ApplovinSdk::ShowAppOpenAd,
                                     AdsResult::Error,
                                     "Applovin appOpen failed to load: ",
                                     "Applovin appOpen failed to display: "};
    switch (format) {
        case applovin::FullScreenFormat::Rewarded:
            return reward;
        case applovin::FullScreenFormat::AppOpen:
            return appOpen;
        default:
            return inter;
    }
}

}  // namespace

// ---- ApplovinController -------------------------------------------------------------------

ApplovinController::ApplovinController(ApplovinSettingsParameters parameters)
    : BaseAdController(AdsMediator::Applovin),
      Parameters(std::move(parameters)),
      BannerAd(std::make_shared<applovin::BannerAd>(*this)),
      InterAd(std::make_shared<applovin::InterAd>(*this)),
      RewardAd(std::make_shared<applovin::RewardAd>(*this)),
      AppOpenAd(std::make_shared<applovin::AppOpenAd>(*this)) {
    // The field is set directly because the setter would also write the preference, and
    // NeedShowConsentPage would then take the question as answered.
    if (engine::Preferences::HasKey(IsConsentKey))
        _isPersonalizeAds = engine::Preferences::GetString(IsConsentKey) == "1";
    else
        _isPersonalizeAds = true;
}

// The SDK takes the flags at any time and applies them to the requests after; a change after the
// start counts from the next ad.
void ApplovinController::SetIsPersonalizeAds(bool value) {
    // Stored before the base class raises its change event, so a listener that calls
    // NeedShowConsentPage already finds the answer. The second SDK flag is the inverse of the
    // first: a refusal gives consent false and do-not-sell true.
    engine::Preferences::SetString(IsConsentKey, value ? "1" : "0");
    BaseAdController::SetIsPersonalizeAds(value);
    ApplovinSdk::SetHasUserConsent(value);
    ApplovinSdk::SetDoNotSell(!value);
}

// The key's presence counts, not its value: a stored "0" is an answer too.
bool ApplovinController::NeedShowConsentPage() const { return !engine::Preferences::HasKey(IsConsentKey); }

// The app-open unit is not loaded here: its first load comes from the app-open waterfall when a
// request finds nothing loaded.
void ApplovinController::Initialize() {
    // Weak pointers keep the subscription and the queued work from holding the units alive; a unit
    // that has gone is simply not loaded.
    std::weak_ptr<applovin::BannerAd> banner = BannerAd;
    std::weak_ptr<applovin::InterAd> inter = InterAd;
    std::weak_ptr<applovin::RewardAd> reward = RewardAd;
    // Subscribed before InitializeSdk is called at the end, so the start event cannot be missed.
    _initialized = ApplovinSdk::OnSdkInitialized.Listen([banner, inter, reward] {
        EventExecutorInUpdate::ExecuteInUpdate([banner, inter, reward] {
            if (auto unit = banner.lock()) unit->LoadAd();
            if (auto unit = inter.lock()) unit->LoadAd();
            if (auto unit = reward.lock()) unit->LoadAd();
        });
    });
    // The flags go in ahead of the start because the first loads follow from it and must already
    // carry the user's choice.
    ApplovinSdk::SetHasUserConsent(IsPersonalizeAds());
    ApplovinSdk::SetDoNotSell(!IsPersonalizeAds());
    ApplovinSdk::SetIsAgeRestrictedUser(false);
    ApplovinSdk::SetSdkKey(Parameters.SdkKey);
    ApplovinSdk::InitializeSdk();
}

namespace applovin {

// ---- BannerAd -----------------------------------------------------------------------------

BannerAd::BannerAd(ApplovinController& controller) : _applovinController(controller) {
    _subscriptions.push_back(ApplovinSdk::OnBannerLoaded.Listen(
        [this](const std::string&) { OnMainThread(_alive, [this] { OnLoaded(); }); }));
    // Uses no member of the banner, so it needs neither the alive flag nor the main thread.
    _subscriptions.push_back(ApplovinSdk::OnBannerLoadFailed.Listen([](const std::string&, const ErrorInfo& error) {
        engine::Log::Info(std::string("Applovin banner ad failed to load: ") + sdk::applovin::ToString(error.Code));
    }));
}

// The SDK's thread may raise its events until the handlers are gone: they go first.
BannerAd::~BannerAd() { _subscriptions.clear(); }

const std::string& BannerAd::UnitId() const { return _applovinController.Parameters.BannerAdUnitId; }

void BannerAd::LoadAd() {
    // Without an id no banner is created.
    if (UnitId().empty()) return;
    ApplovinSdk::CreateBanner(UnitId(), sdk::applovin::BannerPosition::BottomCenter);
    ApplovinSdk::SetBannerBackgroundColor(UnitId(), 0, 0, 0, 0);
}

void BannerAd::OnLoaded() {
    // Only the first load counts. A later loaded event would otherwise hide a banner that is
    // already on screen and announce it again.
    if (_loadedHandled) return;
    _loadedHandled = true;
    // Hidden before the event is raised, so a listener may show the banner at once; in the reverse
    // order this call would undo that.
    Hide();
    _onLoadedEvent.Invoke(*this);
}

void BannerAd::Show() {
    if (!UnitId().empty()) ApplovinSdk::ShowBanner(UnitId());
}

void BannerAd::Hide() {
    if (!UnitId().empty()) ApplovinSdk::HideBanner(UnitId());
}

// ---- Full-screen units --------------------------------------------------------------------

FullScreenAd::FullScreenAd(ApplovinController& controller, FullScreenFormat format)
    : _applovinController(controller), _format(format) {
    auto& events = TableOf(format).Events;
    _subscriptions.push_back(
        events.OnAdLoaded.Listen([this](const std::string&) { OnMainThread(_alive, [this] { OnLoadedEvent(); }); }));
    _subscriptions.push_back(events.OnAdLoadFailed.Listen([this](const std::string&, const ErrorInfo& error) {
        // The code is turned into a string here because the error reference cannot be relied on
        // after the handler returns, and the queued action runs later.
        std::string name = sdk::applovin::ToString(error.Code);
        OnMainThread(_alive, [this, name] { engine::FireAndForget(OnFailedToLoad(name)); });
    }));
    _subscriptions.push_back(events.OnAdDisplayFailed.Listen([this](const std::string&, const ErrorInfo& error) {
        std::string name = sdk::applovin::ToString(error.Code);
        OnMainThread(_alive, [this, name] { OnDisplayFailed(name); });
    }));
    _subscriptions.push_back(
        events.OnAdHidden.Listen([this](const std::string&) { OnMainThread(_alive, [this] { OnHidden(); }); }));
    // The other formats never subscribe to rewards; they report Watched from their hidden event.
    if (format == FullScreenFormat::Rewarded)
        _subscriptions.push_back(events.OnAdReceivedReward.Listen(
            [this](const std::string&) { OnMainThread(_alive, [this] { OnWatched(); }); }));
}

// Cancelling ends a pending back-off wait, and clearing the subscriptions stops new events.
// Actions already queued are dropped when the alive flag goes with the fields.
FullScreenAd::~FullScreenAd() {
    _lifetime.Cancel();
    _subscriptions.clear();  // before the fields the SDK thread's handlers read
}

// The table lookup binds first, then the member pointer is applied: for Rewarded this yields
// Parameters.RewardedAdUnitId. The unit holds a plain reference, so the controller must outlive
// it.
const std::string& FullScreenAd::UnitId() const { return _applovinController.Parameters.*TableOf(_format).UnitId; }

void FullScreenAd::LoadAd() {
    if (UnitId().empty()) return;
    TableOf(_format).Load(UnitId());
}

// The id is checked first, so the SDK is never asked about an empty one.
bool FullScreenAd::IsLoaded() const { return !UnitId().empty() && TableOf(_format).Ready(UnitId()); }

void FullScreenAd::ShowAd(AdsResultAction resultAction) {
    _resultAction = std::move(resultAction);
    // Stopped before the ad appears. If nothing is loaded, OnAdResult starts the clock again
    // within this same call.
    SetGameTimeScale(0);
    if (IsLoaded())
        TableOf(_format).Show(UnitId());
    else
        OnAdResult(TableOf(_format).NotLoadedResult);
}

void FullScreenAd::OnAdResult(AdsResult result) {
    SetGameTimeScale(1);
    // Taken out first: the callback may show the next ad, which sets a new one.
    AdsResultAction action = std::move(_resultAction);
    // A moved-from function has an unspecified value; clearing it ensures that a second result
    // does not call the same callback twice.
    _resultAction = nullptr;
    if (action) action(result);
    // Runs after every result, so a request that found nothing loaded also starts a load for the
    // next one.
    LoadAd();
}

// A successful load ends the run of failures, so their accumulated back-off does not carry over to
// the next one.
void FullScreenAd::OnLoadedEvent() { _retryDeleyer.Reset(); }

engine::Task<> FullScreenAd::OnFailedToLoad(std::string errorName) {
    engine::Log::Info(TableOf(_format).LoadFailure + errorName);
    co_await _retryDeleyer.Wait(_lifetime.Token());
    LoadAd();
}

// An ad that failed to display may never raise a hidden event, so the clock and the callback are
// settled here.
void FullScreenAd::OnDisplayFailed(const std::string& errorName) {
    engine::Log::Info(TableOf(_format).DisplayFailure + errorName);
    OnAdResult(AdsResult::Error);
}

// A rewarded ad reports on its reward, so its hidden event only gives the time back.
void FullScreenAd::OnHidden() {
    if (_format == FullScreenFormat::Rewarded)
        SetGameTimeScale(1);
    else
        OnAdResult(AdsResult::Watched);
}

// The reward may arrive before or after the hidden event: the hidden handler leaves a rewarded
// unit's callback in place, so neither order loses the result.
void FullScreenAd::OnWatched() { OnAdResult(AdsResult::Watched); }

}  // namespace applovin
}  // namespace app

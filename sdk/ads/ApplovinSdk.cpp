/*
 * Plays an ad SDK whose ads are addressed by unit id and whose events are static. Interstitial,
 * rewarded and app-open calls all pass through the same Load and Show helpers, which keep a small
 * state per format and id; banners have a map of their own. Completions come back through
 * AfterLatency, update the state first and then raise the event on the SDK's thread. Nothing here
 * takes a lock, so calls and completions must not overlap. Reset raises the generation, which
 * makes loads still in flight end without an event.
 */
#include "sdk/ads/ApplovinSdk.h"

#include <map>
#include <memory>

#include "engine/runtime/Runtime.h"
#include "sdk/ads/AdViews.h"

namespace sdk::applovin {
namespace {

using ads::AdFormat;
using ads::Network;
using ads::Outcome;
using ads::StandIn;

// Goes from idle to Loading, then to Ready on a fill or back to idle on a failure; a presentation
// makes it idle again. House and Show have meaning only while Ready is set.
struct Unit {
    bool Loading = false;
    bool Ready = false;
    size_t House = 0;
    ads::Presentation Show = ads::Presentation::WaitForUser;
    std::uint64_t Generation = 0;  // a Reset drops the loads in flight
};

// Drawn only when both flags are set, in whichever order they come.
struct Banner {
    std::unique_ptr<ads::BannerView> View;
    bool Loaded = false;
    bool Wanted = false;
};

struct State {
    ads::SdkThread Thread{"applovin-sdk"};
    ConsentRecord Consent;
    // Keyed by format as well as id, so the same id used for two formats has two separate states.
    std::map<std::pair<AdFormat, std::string>, Unit> Units;
    std::map<std::string, Banner> Banners;
    std::uint64_t Generation = 1;
};

State& S() {
    static State state;
    return state;
}

// The lambdas passed in refer to the caller's locals, which works only because RunAndWait holds
// the caller until the handler returns.
void Raise(const std::function<void()>& raise) { S().Thread.RunAndWait(raise); }

ErrorInfo ErrorOf(const Outcome& outcome) {
    if (outcome.Result == Outcome::Kind::NoFill) return {ErrorCode::NoFill, "No fill"};
    return {ErrorCode::NetworkError, "The stand-in was told to fail this load"};
}

// Load and Show pass only the three full-screen formats, so the default case stands for
// Interstitial.
FullScreenEvents& EventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return ApplovinSdk::Rewarded;
        case AdFormat::AppOpen:
            return ApplovinSdk::AppOpen;
        default:
            return ApplovinSdk::Interstitial;
    }
}

ads::FullScreenKind KindOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return ads::FullScreenKind::Rewarded;
        case AdFormat::AppOpen:
            return ads::FullScreenKind::AppOpen;
        default:
            return ads::FullScreenKind::Interstitial;
    }
}

void Load(AdFormat format, const std::string& unitId) {
    Unit& unit = S().Units[{format, unitId}];
    // A unit that is loading or already holds an ad ignores the call: no outcome is used up and no
    // second event follows.
    if (unit.Loading || unit.Ready) return;
    unit.Loading = true;
    unit.Generation = S().Generation;
    const Outcome outcome = StandIn::Next(Network::Applovin, format);
    ads::AfterLatency(outcome.LatencyMs, [format, unitId, outcome, generation = unit.Generation] {
        // Looked up again by key, because Reset clears the map and a reference kept from the call
        // would dangle.
        Unit& pending = S().Units[{format, unitId}];
        if (generation != S().Generation || !pending.Loading) return;
        // Cleared before either event, so a handler told of a failure can start the next load at
        // once.
        pending.Loading = false;
        FullScreenEvents& events = EventsOf(format);
        if (outcome.Result == Outcome::Kind::Fill) {
            // Set before OnAdLoaded, so a handler that asks whether the unit is ready gets true.
            pending.Ready = true;
            pending.House = StandIn::NextHouseIndex();
            pending.Show = outcome.Show;
            Raise([&] { events.OnAdLoaded.Invoke(unitId); });
        } else {
            ErrorInfo error = ErrorOf(outcome);
            Raise([&] { events.OnAdLoadFailed.Invoke(unitId, error); });
        }
    });
}

// Goes through AfterLatency with a delay of 0, so the failure is not raised from within Show. The
// id and error are captured by value because the caller's are gone by then.
void DisplayFailedLater(AdFormat format, const std::string& unitId, ErrorInfo error) {
    ads::AfterLatency(
        0, [format, unitId, error] { Raise([&] { EventsOf(format).OnAdDisplayFailed.Invoke(unitId, error); }); });
}

void Show(AdFormat format, const std::string& unitId) {
    Unit& unit = S().Units[{format, unitId}];
    if (!unit.Ready) {
        DisplayFailedLater(format, unitId, {ErrorCode::FullscreenAdNotReady, "The ad is not ready"});
        return;
    }
    if (unit.Show == ads::Presentation::FailToDisplay) {
        // A failed display uses the ad up, so the unit has to be loaded again.
        unit.Ready = false;
        DisplayFailedLater(format, unitId, {ErrorCode::InternalError, "The stand-in was told not to display"});
        return;
    }
    ads::FullScreenCallbacks callbacks;
    callbacks.Rewarded = [format, unitId] {
        // The view's callbacks are the same for all formats; only a rewarded unit passes the
        // reward on.
        if (format == AdFormat::Rewarded) Raise([&] { ApplovinSdk::Rewarded.OnAdReceivedReward.Invoke(unitId); });
    };
    callbacks.Closed = [format, unitId](bool) { Raise([&] { EventsOf(format).OnAdHidden.Invoke(unitId); }); };
    auto* view =
        ads::FullScreenAdView::Show(KindOf(format), StandIn::House(unit.House), unit.Show, std::move(callbacks));
    if (!view) {
        // Ready is left set here: the ad was not used, and the same unit can be shown once the
        // other view has closed.
        DisplayFailedLater(format, unitId, {ErrorCode::FullscreenAdAlreadyShowing, "Another ad is showing"});
        return;
    }
    unit.Ready = false;
}

// Called after each change of a flag. Without a view it does nothing, so a wish to show made
// before CreateBanner is only remembered in Wanted.
void ApplyBanner(Banner& banner) {
    if (!banner.View) return;
    if (banner.Loaded && banner.Wanted)
        banner.View->Show();
    else
        banner.View->Hide();
}

}  // namespace

const char* ToString(ErrorCode code) {
    switch (code) {
        case ErrorCode::NoFill:
            return "NoFill";
        case ErrorCode::NetworkError:
            return "NetworkError";
        case ErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case ErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
        case ErrorCode::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the enumerators.
    return "InternalError";
}

// These live outside State, so handlers stay subscribed across a Reset.
engine::Event<> ApplovinSdk::OnSdkInitialized;
engine::Event<const std::string&> ApplovinSdk::OnBannerLoaded;
engine::Event<const std::string&, const ErrorInfo&> ApplovinSdk::OnBannerLoadFailed;
FullScreenEvents ApplovinSdk::Interstitial;
FullScreenEvents ApplovinSdk::Rewarded;
FullScreenEvents ApplovinSdk::AppOpen;

void ApplovinSdk::SetHasUserConsent(bool value) { S().Consent.HasUserConsent = value; }
void ApplovinSdk::SetDoNotSell(bool value) { S().Consent.DoNotSell = value; }
void ApplovinSdk::SetIsAgeRestrictedUser(bool value) { S().Consent.IsAgeRestrictedUser = value; }
void ApplovinSdk::SetSdkKey(const std::string& key) { S().Consent.SdkKey = key; }

void ApplovinSdk::InitializeSdk() {
    // Later calls do nothing and raise no second event, until Reset clears the record.
    if (S().Consent.Initialized) return;
    S().Consent.Initialized = true;
    ads::HousePictures::Warm();
    ads::AfterLatency(100, [generation = S().Generation] {
        if (generation != S().Generation) return;
        Raise([] { OnSdkInitialized.Invoke(); });
    });
}

void ApplovinSdk::CreateBanner(const std::string& adUnitId, BannerPosition) {
    Banner& banner = S().Banners[adUnitId];
    // One view per id: a repeated call neither uses up an outcome nor raises an event.
    if (banner.View) return;
    const Outcome outcome = StandIn::Next(Network::Applovin, AdFormat::Banner);
    banner.View = std::make_unique<ads::BannerView>(StandIn::House(StandIn::NextHouseIndex()));
    ads::AfterLatency(outcome.LatencyMs, [adUnitId, outcome, generation = S().Generation] {
        // Tested before the lookup, since indexing the map after a Reset would add an empty banner
        // back.
        if (generation != S().Generation) return;
        Banner& made = S().Banners[adUnitId];
        if (outcome.Result == Outcome::Kind::Fill) {
            made.Loaded = true;
            Raise([&] { OnBannerLoaded.Invoke(adUnitId); });
            // Comes after the event, so a ShowBanner or HideBanner made by the handler is
            // respected. If ShowBanner was called during the load, this is where the banner
            // appears.
            ApplyBanner(made);
        } else {
            ErrorInfo error = ErrorOf(outcome);
            Raise([&] { OnBannerLoadFailed.Invoke(adUnitId, error); });
        }
    });
}

// The colour is accepted and ignored.
void ApplovinSdk::SetBannerBackgroundColor(const std::string&, float, float, float, float) {}

void ApplovinSdk::ShowBanner(const std::string& adUnitId) {
    Banner& banner = S().Banners[adUnitId];
    banner.Wanted = true;
    ApplyBanner(banner);
}

void ApplovinSdk::HideBanner(const std::string& adUnitId) {
    Banner& banner = S().Banners[adUnitId];
    banner.Wanted = false;
    ApplyBanner(banner);
}

void ApplovinSdk::LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
bool ApplovinSdk::IsInterstitialReady(const std::string& adUnitId) {
    // Asking about an unknown id adds an idle unit and answers false.
    return S().Units[{AdFormat::Interstitial, adUnitId}].Ready;
}
void ApplovinSdk::ShowInterstitial(const std::string& adUnitId) { Show(AdFormat::Interstitial, adUnitId); }
void ApplovinSdk::LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
bool ApplovinSdk::IsRewardedAdReady(const std::string& adUnitId) {
    return S().Units[{AdFormat::Rewarded, adUnitId}].Ready;
}
void ApplovinSdk::ShowRewardedAd(const std::string& adUnitId) { Show(AdFormat::Rewarded, adUnitId); }
void ApplovinSdk::LoadAppOpenAd(const std::string& adUnitId) { Load(AdFormat::AppOpen, adUnitId); }
bool ApplovinSdk::IsAppOpenAdReady(const std::string& adUnitId) {
    return S().Units[{AdFormat::AppOpen, adUnitId}].Ready;
}
void ApplovinSdk::ShowAppOpenAd(const std::string& adUnitId) { Show(AdFormat::AppOpen, adUnitId); }

// A copy: later changes to the consent do not reach a record already taken.
ConsentRecord ApplovinSdk::Consent() { return S().Consent; }

bool ApplovinSdk::IsBannerShown(const std::string& adUnitId) {
    // Uses find, so asking about an unknown id adds no banner.
    auto it = S().Banners.find(adUnitId);
    return it != S().Banners.end() && it->second.View && it->second.View->IsShown();
}

void ApplovinSdk::Reset() {
    S().Consent = {};
    S().Units.clear();
    // Destroys the banner views along with their entries.
    S().Banners.clear();
    ++S().Generation;
}

}  // namespace sdk::applovin

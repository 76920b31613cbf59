// The two network controllers on the scripted stand-ins: the order of the waterfalls, their
// cool-downs, what each SDK is told about consent, and the growing pause after failed loads.

#include <gmock/gmock.h>

#include "ads/AdsController.h"
#include "test/app/ads/AdsFixture.h"
#include "test/support/ScopedPreferenceStore.h"

namespace {

using app::AdsResult;
using sdk::ads::AdFormat;
using sdk::ads::FullScreenAdView;
using sdk::ads::Network;
using sdk::ads::Outcome;

// A scripted outcome answers one load request, in order, and its number is the delay in
// milliseconds, so Fill(100) completes 0.1 s after the request. Time moves only when a test calls
// RunFor, which is why checks on loads and results come after one.
class NetworkControllersTests : public test::AdsFixture {
protected:
    // Starts the networks and lets every first load complete.
    app::AdsController& StartedAds() {
        auto& ads = MakeAds();
        ads.StartLoadingAds();
        // One second is ample for the scripted 100 ms answers, so callers find each first load
        // either filled or failed, not still in flight.
        Rt().RunFor(1);
        return ads;
    }
    // Shows an interstitial and closes it at once, without waiting for the countdown. A refused
    // request brings up no view, so there is nothing to close and the results hold just the
    // refusal.
    std::vector<AdsResult> ShowInter(app::AdsController& ads) {
        // The callback shares ownership of the list, so a result delivered after this method has
        // returned still has somewhere valid to go. The caller gets a copy taken at the return.
        auto results = std::make_shared<std::vector<AdsResult>>();
        ads.ShowInterAd([results](AdsResult r) { results->push_back(r); });
        Rt().RunFor(0.1);
        if (auto* view = FullScreenAdView::Current()) {
            view->Close();
            Rt().RunFor(0.1);
        }
        return *results;
    }
};

TEST_F(NetworkControllersTests, TheInterstitialComesFromTheFirstNetworkThatHasOneLoaded) {
    struct Case {
        const char* name;
        Outcome applovin, admob;
        bool applovinShows, admobShows;
        std::vector<AdsResult> results;
    } cases[] = {
        {"both filled: the first network", Outcome::Fill(100), Outcome::Fill(100), true, false, {AdsResult::Watched}},
        {"only the second filled", Outcome::NoFill(100), Outcome::Fill(100), false, true, {AdsResult::Watched}},
        {"the first failed", Outcome::Error(100), Outcome::Fill(100), false, true, {AdsResult::Watched}},
        {"neither filled", Outcome::NoFill(100), Outcome::NoFill(100), false, false, {AdsResult::NotReady}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStandIns();
        sdk::ads::StandIn::SetMode(sdk::ads::AdsMode::None);
        Script(Network::Applovin, AdFormat::Interstitial, {c.applovin});
        Script(Network::Admob, AdFormat::Interstitial, {c.admob});
        auto& ads = StartedAds();
        // These raw pointers belong to the controllers and are valid only until the destroy at the
        // end of the case.
        auto* applovin = ads.ApplovinController()->InterAd.get();
        auto* admob = ads.AdmobController()->InterAd.get();
        // Checks the setup first: a load that did not end as scripted would make the result of the
        // show meaningless.
        ASSERT_EQ(applovin->IsLoaded(), c.applovin.Result == Outcome::Kind::Fill);
        ASSERT_EQ(admob->IsLoaded(), c.admob.Result == Outcome::Kind::Fill);

        auto results = std::make_shared<std::vector<AdsResult>>();
        ads.ShowInterAd([results](AdsResult r) { results->push_back(r); });
        Rt().RunFor(0.1);
        EXPECT_EQ(FullScreenAdView::Current() != nullptr, c.applovinShows || c.admobShows);
        // The network that showed has its ad used up; the other keeps its own.
        EXPECT_EQ(applovin->IsLoaded(), c.applovin.Result == Outcome::Kind::Fill && !c.applovinShows);
        EXPECT_EQ(admob->IsLoaded(), c.admob.Result == Outcome::Kind::Fill && !c.admobShows);
        if (auto* view = FullScreenAdView::Current()) {
            // The close button shows after the countdown.
            EXPECT_FALSE(view->IsCloseShown());
            // Waits just past the countdown, because the close button is expected to be hidden
            // right after the show and visible by then.
            Rt().RunFor(FullScreenAdView::InterstitialCountdown + 0.1);
            ASSERT_TRUE(view->IsCloseShown());
            view->Close();
            Rt().RunFor(0.1);
        }
        EXPECT_EQ(*results, c.results);
        // The controller has to be gone before the next case makes its own, and the short run lets
        // the queued destruction take place.
        engine::GameObject::Destroy(ads.GetGameObject());
        Rt().RunFor(0.1);
    }
}

TEST_F(NetworkControllersTests, AfterAnInterstitialTheCoolDownRefusesWithoutAskingANetwork) {
    // The first fill serves the first show, the second is the ad held during the cool-down and
    // used by the last show, and the third answers the load after that.
    Script(Network::Applovin, AdFormat::Interstitial, {Outcome::Fill(100), Outcome::Fill(100), Outcome::Fill(100)});
    auto& ads = StartedAds();
    EXPECT_THAT(ShowInter(ads), testing::ElementsAre(AdsResult::Watched));
    Rt().RunFor(1);  // the next ad has loaded meanwhile
    ASSERT_TRUE(ads.ApplovinController()->InterAd->IsLoaded());
    // The count is taken after the reload has finished, so an increase could only come from the
    // refused request.
    const int requests = Requests(Network::Applovin, AdFormat::Interstitial);
    EXPECT_THAT(ShowInter(ads), testing::ElementsAre(AdsResult::NotReady));
    EXPECT_EQ(Requests(Network::Applovin, AdFormat::Interstitial), requests);
    // A refusal must not use up the loaded ad, which the show after the cool-down needs.
    EXPECT_TRUE(ads.ApplovinController()->InterAd->IsLoaded());
    // Waits a whole default cool-down on top of the second and more already passed since the first
    // show, so the end is surely behind.
    Rt().RunFor(app::GeneralAdSettings{}.InterAdCoolDown);
    EXPECT_THAT(ShowInter(ads), testing::ElementsAre(AdsResult::Watched));
}

TEST_F(NetworkControllersTests, TheRewardComesOnlyWhenTheCountdownRunsOut) {
    Script(Network::Applovin, AdFormat::Rewarded, {Outcome::Fill(100), Outcome::Fill(100)});
    auto& ads = StartedAds();
    auto results = std::make_shared<std::vector<AdsResult>>();
    ads.ShowRewardAd([results](AdsResult r) { results->push_back(r); });
    // Stops one second short of the countdown. The next run of 1.1 s goes 0.1 s beyond it, so the
    // two checks lie on either side of the moment the reward is earned.
    Rt().RunFor(FullScreenAdView::RewardedCountdown - 1);
    ASSERT_NE(FullScreenAdView::Current(), nullptr);
    EXPECT_TRUE(results->empty());
    Rt().RunFor(1.1);
    FullScreenAdView::Current()->Close();
    Rt().RunFor(0.1);
    EXPECT_THAT(*results, testing::ElementsAre(AdsResult::Watched));
}

// A window at rest (Runtime::RunOnDemand: no input, frames only when something is due): the
// countdowns of full-screen ads run out on time without keeping the window awake, and what the
// networks raise when the ad is closed reaches the app without any input.
TEST_F(NetworkControllersTests, AtRestTheCountdownsRunOutAndTheResultsArrive) {
    struct Case {
        const char* name;
        Network network;
        AdFormat format;
        double countdown;
    } cases[] = {
        {"the first network's interstitial", Network::Applovin, AdFormat::Interstitial,
         FullScreenAdView::InterstitialCountdown},
        {"the second network's interstitial", Network::Admob, AdFormat::Interstitial,
         FullScreenAdView::InterstitialCountdown},
        {"the first network's rewarded ad", Network::Applovin, AdFormat::Rewarded, FullScreenAdView::RewardedCountdown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStandIns();
        sdk::ads::StandIn::SetMode(sdk::ads::AdsMode::None);
        Script(c.network, c.format, {Outcome::Fill(100)});
        auto& ads = StartedAds();
        auto results = std::make_shared<std::vector<AdsResult>>();
        auto record = [results](AdsResult r) { results->push_back(r); };
        if (c.format == AdFormat::Interstitial)
            ads.ShowInterAd(record);
        else
            ads.ShowRewardAd(record);
        const bool rewarded = c.format == AdFormat::Rewarded;
        // Done: the interstitial can be closed, the rewarded ad has given its reward.
        auto done = [rewarded](const FullScreenAdView& view) {
            return rewarded ? view.IsRewarded() : view.IsCloseShown();
        };

        const uint64_t frames = Rt().FrameCount();
        Rt().RunOnDemand(c.countdown - 0.1);
        auto* view = FullScreenAdView::Current();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(done(*view)) << "the countdown ended early";
        Rt().RunOnDemand(0.1 + 2 * test::Frame);
        ASSERT_EQ(FullScreenAdView::Current(), view);
        EXPECT_TRUE(done(*view)) << "the countdown stopped in a window at rest";
        // A frame a second for the countdown, and the few that the networks' other loads take;
        // a countdown that kept the window awake would take 60 a second.
        EXPECT_LT(static_cast<double>(Rt().FrameCount() - frames), c.countdown * 10)
            << "the countdown kept the window awake";

        view->Close();
        Rt().RunOnDemand(0.5);
        EXPECT_THAT(*results, testing::ElementsAre(AdsResult::Watched));
        EXPECT_EQ(Rt().TimeScale(), 1.0f);
        engine::GameObject::Destroy(ads.GetGameObject());
        Rt().RunFor(0.1);
    }
}

// The failure comes from the network's own thread; its pause and the next load follow at rest.
TEST_F(NetworkControllersTests, AtRestAFailedLoadIsRetriedAfterItsPause) {
    Script(Network::Applovin, AdFormat::Interstitial, {Outcome::Error(100), Outcome::Fill(100)});
    auto& ads = MakeAds();
    ads.StartLoadingAds();
    Rt().RunOnDemand(0.5);
    ASSERT_EQ(Requests(Network::Applovin, AdFormat::Interstitial), 1);
    Rt().RunOnDemand(2);
    EXPECT_EQ(Requests(Network::Applovin, AdFormat::Interstitial), 2);
    Rt().RunOnDemand(0.5);
    EXPECT_TRUE(ads.ApplovinController()->InterAd->IsLoaded());
}

// What each SDK is told before it starts, from the stored consent flags: AppLovin gets
// has-user-consent and do-not-sell, AdMob gets "npa" on every request.
TEST_F(NetworkControllersTests, EachSdkReceivesTheStoredConsent) {
    struct Case {
        const char* applovinKey;  // stored "IsApplovinConsent", null for none
        const char* admobKey;     // stored "IsAdmobNpa"
        bool hasUserConsent, doNotSell;
        const char* npa;
    } cases[] = {
        {nullptr, nullptr, true, false, "0"}, {"1", "0", true, false, "0"}, {"0", "1", false, true, "1"},
        {"1", "1", true, false, "1"},         {"0", "0", false, true, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.applovinKey ? c.applovinKey : "-") << "/"
                                        << (c.admobKey ? c.admobKey : "-"));
        ResetStandIns();
        test::ScopedPreferenceStore store;
        if (c.applovinKey) engine::Preferences::SetString("IsApplovinConsent", c.applovinKey);
        if (c.admobKey) engine::Preferences::SetString("IsAdmobNpa", c.admobKey);
        auto& ads = MakeAds();
        EXPECT_EQ(ads.NeedShowConsentPage(), !c.applovinKey || !c.admobKey);
        ads.StartLoadingAds();
        Rt().RunFor(1);
        const auto consent = sdk::applovin::ApplovinSdk::Consent();
        EXPECT_TRUE(consent.Initialized);
        EXPECT_EQ(consent.HasUserConsent, c.hasUserConsent);
        EXPECT_EQ(consent.DoNotSell, c.doNotSell);
        EXPECT_FALSE(consent.IsAgeRestrictedUser);
        for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Native}) {
            const auto extras = sdk::admob::MobileAds::ReceivedExtras(format);
            ASSERT_FALSE(extras.empty()) << static_cast<int>(format);
            for (const auto& request : extras) EXPECT_EQ(request.at("npa"), c.npa);
        }
        engine::GameObject::Destroy(ads.GetGameObject());
        Rt().RunFor(0.1);
    }
}

// A failed load waits 2, 4, 8, 16, 32 s, then 64 s for every later failure; a fill starts the
// sequence again.
TEST_F(NetworkControllersTests, AFailedApplovinLoadIsRetriedAfterAGrowingPause) {
    const double latency = 0.1;
    // Seven failures lead to the seven pauses below, the eighth request fills, and the ninth
    // outcome fails the load that follows the show.
    std::vector<Outcome> outcomes(7, Outcome::Error(100));
    outcomes.push_back(Outcome::Fill(100));
    outcomes.push_back(Outcome::Error(100));
    Script(Network::Applovin, AdFormat::Interstitial, outcomes);
    auto& ads = MakeAds();
    ads.StartLoadingAds();
    Rt().RunFor(0.5);
    ASSERT_EQ(Requests(Network::Applovin, AdFormat::Interstitial), 1);
    int expected = 1;
    for (double pause : {2, 4, 8, 16, 32, 64, 64}) {
        SCOPED_TRACE(pause);
        // Each round runs for the pause plus the latency, for example 1.6 s and then 0.5 s for the
        // 2 s pause. That is the time from one request to the next, so every round samples at the
        // same offset: once before the retry and once after it.
        Rt().RunFor(pause - latency - 0.3);
        EXPECT_EQ(Requests(Network::Applovin, AdFormat::Interstitial), expected);
        Rt().RunFor(latency + 0.4);
        EXPECT_EQ(Requests(Network::Applovin, AdFormat::Interstitial), ++expected);
    }
    Rt().RunFor(0.5);
    EXPECT_TRUE(ads.ApplovinController()->InterAd->IsLoaded());
    EXPECT_THAT(ShowInter(ads), testing::ElementsAre(AdsResult::Watched));
    // The load after the show fails: the pause is 2 s again.
    Rt().RunFor(0.3);
    // Counted once the load after the show has failed. A retry within the following 2.2 s proves
    // the short pause is back, since a continued sequence would wait 64 s.
    const int afterShow = Requests(Network::Applovin, AdFormat::Interstitial);
    Rt().RunFor(1.5);
    EXPECT_EQ(Requests(Network::Applovin, AdFormat::Interstitial), afterShow);
    Rt().RunFor(0.7);
    EXPECT_EQ(Requests(Network::Applovin, AdFormat::Interstitial), afterShow + 1);
}

}  // namespace

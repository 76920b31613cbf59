/*
 * Checks the ad waterfalls on scripted sources, then the controller and the settings that feed
 * them. The interstitial tests hand fake ad units to a waterfall, let them write their calls to
 * one shared journal, and compare that journal and the delivered results, moving the runtime's
 * clock to pass the cool-down. The banner tests need no runtime: a fake banner raises its loaded
 * event by hand and the waterfall decides whether it becomes visible. The last tests build a whole
 * controller without unit ids and read settings from temporary JSON files.
 */
#include <gmock/gmock.h>

#include "ads/AdWaterfallBaseClass.h"
#include "ads/AdsController.h"
#include "ads/BannerAdWaterfall.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace {

using app::AdsResult;

// A scripted ad unit: loaded or not, and the result it delivers when shown.
class FakeAds : public app::IAds {
public:
    explicit FakeAds(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {}
    // Answers inside the call, before ShowAd returns. Loaded is left as it was, so one fake can
    // serve several shows in a test.
    void ShowAd(app::AdsResultAction resultAction) override {
        _journal.push_back(_name + ".show");
        if (resultAction) resultAction(Result);
    }
    bool IsLoaded() const override { return Loaded; }
    // Only records the request; a unit becomes loaded when the test sets Loaded.
    void LoadAd() override { _journal.push_back(_name + ".load"); }

    bool Loaded = false;
    AdsResult Result = AdsResult::Watched;

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

class FakeBanner : public app::IBanner {
public:
    engine::Event<app::IBanner&>& OnLoadedEvent() override { return _loaded; }
    void Show() override { Visible = true; }
    void Hide() override { Visible = false; }
    // Hides itself before raising the event, so a banner that is visible afterwards was shown by a
    // listener during Invoke.
    void ReportLoaded() {
        Hide();
        _loaded.Invoke(*this);
    }
    bool Visible = false;

private:
    engine::Event<app::IBanner&> _loaded;
};

class WaterfallTests : public test::RuntimeFixture {
protected:
    WaterfallTests() {
        settings.InterAdCoolDown = 5;
        waterfall = std::make_unique<app::InterAdWaterfall>(settings);
    }
    // The journal is declared after the waterfall and would be destroyed before it, while the ads
    // in the waterfall still refer to it; resetting here ends the waterfall first.
    ~WaterfallTests() override { waterfall.reset(); }

    // The test keeps a share of the unit, so it can change Loaded and Result after the waterfall
    // has it.
    std::shared_ptr<FakeAds> Add(const char* name) {
        auto ads = std::make_shared<FakeAds>(name, journal);
        waterfall->AddLastToWaterfall(ads);
        return ads;
    }
    // Collects only what arrives during the call: the callback refers to the local vector and must
    // not run later.
    std::vector<AdsResult> Show() {
        std::vector<AdsResult> results;
        waterfall->ShowAd([&](AdsResult r) { results.push_back(r); });
        return results;
    }

    app::GeneralAdSettings settings;
    std::unique_ptr<app::InterAdWaterfall> waterfall;
    std::vector<std::string> journal;
};

TEST_F(WaterfallTests, AnEmptyWaterfallAnswersNotReadyAndLoadsNothing) {
    EXPECT_FALSE(waterfall->IsLoaded());
    EXPECT_THAT(Show(), testing::ElementsAre(AdsResult::NotReady));
    EXPECT_TRUE(journal.empty());
}

// The journal must match exactly: when only the second is loaded it shows and the first is not
// even asked to load; when neither is, both are asked, in order.
TEST_F(WaterfallTests, TheFirstLoadedSourceInOrderServes) {
    struct Case {
        bool firstLoaded, secondLoaded;
        std::vector<std::string> expected;
    } cases[] = {
        {true, true, {"first.show"}},
        {false, true, {"second.show"}},
        {false, false, {"first.load", "second.load"}},
    };
    for (const auto& c : cases) {
        journal.clear();
        waterfall = std::make_unique<app::InterAdWaterfall>(settings);
        Add("first")->Loaded = c.firstLoaded;
        Add("second")->Loaded = c.secondLoaded;
        auto results = Show();
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(results.size(), 1u);
        // Six seconds outlast the 5 s cool-down before the next case replaces the waterfall.
        Rt().RunFor(6);
    }
}

TEST_F(WaterfallTests, AnErrorStillStartsTheCoolDownAndRequestsMeanwhileAreRefusedWithoutNetworkCalls) {
    auto first = Add("first");
    first->Loaded = true;
    first->Result = AdsResult::Error;
    EXPECT_THAT(Show(), testing::ElementsAre(AdsResult::Error));
    EXPECT_FALSE(waterfall->IsCoolDownEnd());
    journal.clear();
    Rt().RunFor(4.9);
    EXPECT_THAT(Show(), testing::ElementsAre(AdsResult::NotReady));
    EXPECT_TRUE(journal.empty());
    // 4.9 + 0.2 = 5.1 s since the show, just past the 5 s; the request refused at 4.9 s has not
    // started the pause again.
    Rt().RunFor(0.2);
    EXPECT_TRUE(waterfall->IsCoolDownEnd());
    EXPECT_THAT(Show(), testing::ElementsAre(AdsResult::Error));
}

TEST_F(WaterfallTests, AZeroCoolDownIsReadyAsSoonAsTheResultIsDelivered) {
    settings.InterAdCoolDown = 0;
    // The fixture's waterfall was built with 5 s, so a new one is made after the setting changes.
    waterfall = std::make_unique<app::InterAdWaterfall>(settings);
    Add("first")->Loaded = true;
    Show();
    EXPECT_TRUE(waterfall->IsCoolDownEnd());
}

TEST_F(WaterfallTests, AWaterfallDestroyedWhileCoolingDownLeavesNothingBehind) {
    Add("first")->Loaded = true;
    Show();
    waterfall.reset();
    Rt().RunFor(6);
    EXPECT_EQ(Rt().PendingTimerCount(), 0u);
}

// Loading order beats the order of adding: the second reports first and is shown, and the first,
// hidden by its own report, stays hidden.
TEST(BannerWaterfallTests, TheFirstBannerToLoadIsTheOneShown) {
    app::BannerAdWaterfall waterfall;
    auto first = std::make_shared<FakeBanner>();
    auto second = std::make_shared<FakeBanner>();
    waterfall.AddLastToWaterfall(first);
    waterfall.AddLastToWaterfall(second);
    second->ReportLoaded();
    EXPECT_TRUE(second->Visible);
    first->ReportLoaded();
    EXPECT_FALSE(first->Visible);
    EXPECT_EQ(waterfall.FirstLoadedBanner(), second.get());
    waterfall.Hide();
    EXPECT_FALSE(second->Visible);
}

// Hide is remembered although no banner has loaded yet, and Show then brings up the one that
// loaded meanwhile.
TEST(BannerWaterfallTests, ABannerLoadedAfterHideStaysHiddenUntilShow) {
    app::BannerAdWaterfall waterfall;
    auto banner = std::make_shared<FakeBanner>();
    waterfall.AddLastToWaterfall(banner);
    waterfall.Hide();
    banner->ReportLoaded();
    EXPECT_FALSE(banner->Visible);
    waterfall.Show();
    EXPECT_TRUE(banner->Visible);
}

class AdsControllerTests : public test::RuntimeFixture {};

// Settings that leave every unit id empty switch every format off: both networks join, AppLovin
// first, and every request is NotReady.
TEST_F(AdsControllerTests, WithEveryUnitIdEmptyEveryRequestIsNotReady) {
    auto& controller =
        engine::GameObject::Create("AdsController").AddComponent<app::AdsController>(app::GeneralAdSettings{});
    EXPECT_EQ(app::AdsController::Instance(), &controller);
    ASSERT_EQ(controller.AdControllers().size(), 2u);
    EXPECT_EQ(controller.AdControllers()[0]->GetAdsMediator(), app::AdsMediator::Applovin);
    EXPECT_EQ(controller.AdControllers()[1]->GetAdsMediator(), app::AdsMediator::Admob);
    Rt().QueueFocusChange(false);
    Rt().QueueFocusChange(true);  // an app-open request on an empty waterfall: nothing happens
    Rt().Step(0);
    controller.StartLoadingAds();
    std::vector<AdsResult> results;
    controller.ShowInterAd([&](AdsResult r) { results.push_back(r); });
    controller.ShowRewardAd([&](AdsResult r) { results.push_back(r); });
    controller.ShowAppOpenAd([&](AdsResult r) { results.push_back(r); });
    Rt().Step(0);  // the AdMob units deliver on the main thread
    EXPECT_THAT(results, testing::Each(AdsResult::NotReady));
    // Each also passes on an empty vector, so the count proves that all three callbacks ran.
    EXPECT_EQ(results.size(), 3u);
    engine::GameObject::Destroy(controller.GetGameObject());
    Rt().Step(0);
    EXPECT_EQ(app::AdsController::Instance(), nullptr);
}

TEST(GeneralAdSettingsTests, ReadsTheAssetAndKeepsDefaultsForWhatItLeavesOut) {
    test::TempDir dir;
    auto file = dir.Write("ads.json", R"({"InterAdCoolDown": 12.5, "AdmobSettings": {"MediatorName": "First network",
        "AdmobKeys": {"BannerId": "banner-1"}}, "ApplovinSettings": {"SdkKey": "key"}})");
    auto settings = app::GeneralAdSettings::Load(file);
    EXPECT_FLOAT_EQ(settings.InterAdCoolDown, 12.5f);
    EXPECT_FLOAT_EQ(settings.RewardAdCoolDown, 5.0f);
    EXPECT_EQ(settings.AdmobSettings.MediatorName, "First network");
    EXPECT_EQ(settings.AdmobSettings.Keys.BannerId, "banner-1");
    EXPECT_EQ(settings.ApplovinSettings.SdkKey, "key");
    EXPECT_FALSE(settings.IsTestAds);
}

// The cases are cut-off JSON, a number in place of an object, text in place of a number, and a
// negative cool-down. An exception of another type would escape the catch and fail the test.
TEST(GeneralAdSettingsTests, ABadAssetIsReportedWithItsName) {
    test::TempDir dir;
    for (const char* content :
         {"{", R"({"AdmobSettings": 3})", R"({"InterAdCoolDown": "soon"})", R"({"RewardAdCoolDown": -1})"}) {
        auto file = dir.Write("bad.json", content);
        try {
            app::GeneralAdSettings::Load(file);
            ADD_FAILURE() << "accepted " << content;
        } catch (const engine::ArgumentException& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("bad.json")) << content;
        }
    }
}

}  // namespace

// The add-ons list with advertising: its native slots among the cards, and the interstitials
// its entry button and its cards draw for.

#include <gmock/gmock.h>

#include "ads/AdsController.h"
#include "ads/BannerSpace.h"
#include "app/EventExecutorInUpdate.h"
#include "app/lists/ListsFixture.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "scene/templates/AdTemplates.h"
#include "sdk/ads/AdViews.h"
#include "sdk/ads/AdmobSdk.h"
#include "sdk/ads/ApplovinSdk.h"
#include "sdk/ads/StandIn.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsListButton.h"
#include "ui/pages/AddonsListCardElementsContainer.h"
#include "ui/pages/AddonsListScrollRectWithNative.h"
#include "ui/pages/DialogueBox.h"
#include "ui/pages/DialogueBoxCreator.h"
#include "ui/widgets/NativeComponentsContainer.h"
#include "ui/widgets/NativeContainersPool.h"

namespace {

using sdk::ads::AdFormat;
using sdk::ads::FullScreenAdView;
using sdk::ads::Network;
using sdk::ads::Outcome;

void ResetStandIns() {
    sdk::ads::StandIn::Reset();
    sdk::applovin::ApplovinSdk::Reset();
    sdk::admob::MobileAds::Reset();
    sdk::ads::StandIn::SetMode(sdk::ads::AdsMode::None);
}

class ListsWithAdsTests : public test::ListsFixture {
protected:
    ListsWithAdsTests() {
        ResetStandIns();
        engine::GameObject::Create("AppServices").AddComponent<app::EventExecutorInUpdate>();
        auto& natives = engine::RectTransform::Create("NativeContainersPool").GetGameObject();
        natives.AddComponent<app::NativeContainersCreator>(app::AdTemplates::NativeSlot());
        natives.AddComponent<app::NativeContainersPool>();
        engine::GameObject::Create("BoxCreators")
            .AddComponent<app::DialogueBoxCreator>(app::PageTemplates::DialogueBox(app::AnimationSettings{}));
    }
    ~ListsWithAdsTests() override {
        ResetStandIns();
        app::BannerSpace::SetHeight(0);
    }

    app::AdsController& StartAds() {
        app::GeneralAdSettings settings;
        settings.InterAdCoolDown = 0;
        settings.ApplovinSettings.InterstitialAdUnitId = "al-inter";
        settings.ApplovinSettings.BannerAdUnitId = "al-banner";
        settings.AdmobSettings.Keys.NativeAdId = "am-native";
        auto& ads = engine::GameObject::Create("AdsController").AddComponent<app::AdsController>(settings);
        ads.StartLoadingAds();
        Step();
        return ads;
    }

    // The content of the list in order: "card" or "slot" (a slot taking room) per child.
    static std::vector<std::string> Column(app::AddonsListScrollRect& list) {
        std::vector<std::string> column;
        for (const auto& child : list.ScrollRect()->Content()->GetGameObject().Children()) {
            if (!child->ActiveSelf()) continue;
            if (auto* slot = child->GetComponent<app::NativeComponentsContainer>())
                column.push_back(slot->IsLoaded() ? "slot" : "empty slot");
            else
                column.push_back("card");
        }
        return column;
    }
    static void Script(Network network, AdFormat format, std::vector<Outcome> outcomes) {
        sdk::ads::StandIn::Script(network, format, std::move(outcomes));
    }
    static float Top(const app::AddonsListCard& card) { return card.Transform()->GetWorldCorners()[1].Y; }
    // The bottom edge of an object's rectangle on the screen (logical pixels from the bottom).
    static float Bottom(engine::GameObject& object) { return engine::RectTransform::Of(object).GetWorldCorners()[0].Y; }
};

TEST_F(ListsWithAdsTests, ASlotFollowsCardsOneFiveAndNineAndTakesRoomOnlyOnceFilled) {
    struct Case {
        const char* name;
        bool fill;
        std::vector<std::string> column;
    } cases[] = {
        {"no fill",
         false,
         {"card", "empty slot", "card", "card", "card", "card", "empty slot", "card", "card", "card", "card",
          "empty slot", "card"}},
        {"fill",
         true,
         {"card", "slot", "card", "card", "card", "card", "slot", "card", "card", "card", "card", "slot", "card"}},
    };
    AddAddons(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStandIns();
        if (c.fill) Script(Network::Admob, AdFormat::Native, std::vector<Outcome>(8, Outcome::Fill(100)));
        auto& ads = StartAds();
        auto page = OpenAddonsList();
        auto& list = ListOf(*page);
        ScrollToEnd(list, 3);
        ASSERT_EQ(list.CardsInUse().size(), 10u);
        EXPECT_EQ(Column(list), c.column);
        // The distance from card 1 to card 2 (a slot between them) against card 2 to card 3.
        auto card = list.CardsInUse().begin();
        const float first = Top(**card), second = Top(**++card), third = Top(**++card);
        if (c.fill)
            EXPECT_GT(first - second, second - third + 100);
        else
            EXPECT_FLOAT_EQ(first - second, second - third);

        Stack().HideLast();
        Rt().RunFor(1);
        engine::GameObject::Destroy(ads.GetGameObject());
        Step();
    }
}

// While the banner shows, the page and the boxes over it end above its strip, so the banner
// covers none of their controls; with no banner nothing is kept free.
TEST_F(ListsWithAdsTests, ThePagesEndAboveAShownBannerAndTheDialogueBoxShowsAFilledNativeSlot) {
    const int id = AddAddons(1)[0];
    for (bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "banner and native filled" : "nothing filled");
        ResetStandIns();
        if (fill) {
            Script(Network::Applovin, AdFormat::Banner, {Outcome::Fill(100)});
            Script(Network::Admob, AdFormat::Native, std::vector<Outcome>(4, Outcome::Fill(100)));
        }
        auto& ads = StartAds();
        ads.SetAdsOverPagesAllowed(true);
        std::shared_ptr<app::AddonPage> page;
        for (int seed = 1; !page || page->GetRewardAdType() != app::RewardAdType::RewardAd; ++seed) {
            engine::Random::Seed(seed);
            page = std::make_shared<app::AddonPage>(id, Stack());
        }
        page->LoadAndSetAddonData();
        Stack().ShowLast(page);
        Rt().RunFor(1);
        const float strip = fill ? sdk::ads::BannerHeight : 0;
        EXPECT_EQ(app::BannerSpace::Height(), strip);
        auto& root = page->ElementsContainer()->GetGameObject();
        EXPECT_FLOAT_EQ(Bottom(root), strip);
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(root).GetWorldCorners()[1].Y, 1920);
        EXPECT_GE(Bottom(page->ElementsContainer()->RewardButton()->GetGameObject()), strip);

        page->ElementsContainer()->RewardButton()->OnClick.Invoke();
        Rt().RunFor(1);
        auto box = std::dynamic_pointer_cast<app::DialogueBox>(page->LocalPageStack().Last());
        ASSERT_NE(box, nullptr);
        auto& boxRoot = box->ElementsContainer()->GetGameObject();
        EXPECT_FLOAT_EQ(Bottom(*boxRoot.Find("BackgroundButton")), strip);
        auto* slot = boxRoot.Find("Box/NativeContainer")->GetComponent<app::NativeComponentsContainer>();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->IsLoaded(), fill);

        // Hiding the banner gives the strip back.
        ads.SetAdsOverPagesAllowed(false);
        EXPECT_FLOAT_EQ(Bottom(root), 0);
        EXPECT_FLOAT_EQ(Bottom(*boxRoot.Find("BackgroundButton")), 0);

        while (!Stack().IsEmpty()) Stack().HideLast();
        Rt().RunFor(1);
        engine::GameObject::Destroy(ads.GetGameObject());
        Step();
    }
}

// Uniform draws in 0..99: the entry button asks for an interstitial below 20, a card below 40.
TEST_F(ListsWithAdsTests, TheButtonAndTheCardsDrawForAnInterstitialAtTheirOwnRates) {
    AddAddons(2);
    Script(Network::Applovin, AdFormat::Interstitial, std::vector<Outcome>(30, Outcome::Fill(10)));
    StartAds();
    Rt().RunFor(0.5);
    // A seed whose first draw is `draw`.
    auto seedDrawing = [](int draw) {
        for (std::uint64_t seed = 0;; ++seed)
            if (engine::RandomSource(seed).Range(0, 100) == draw) return seed;
    };
    auto interstitialShown = [&] {
        Rt().RunFor(0.1);
        auto* view = FullScreenAdView::Current();
        if (view) view->Close();
        Rt().RunFor(0.2);
        return view != nullptr;
    };
    auto& button = engine::GameObject::Create("AddonsListButton").AddComponent<app::AddonsListButton>();
    struct Case {
        int draw;
        bool button, card;
    } cases[] = {{0, true, true},   {19, true, true},   {20, false, true},
                 {39, false, true}, {40, false, false}, {99, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        engine::Random::Seed(seedDrawing(c.draw));
        button.ShowAddonsList();
        EXPECT_EQ(interstitialShown(), c.button);
        auto& list = ListOf(*std::dynamic_pointer_cast<app::AddonsListPage>(Stack().Last()));
        ScrollToEnd(list);
        ASSERT_FALSE(list.CardsInUse().empty());
        engine::Random::Seed(seedDrawing(c.draw));
        list.CardsInUse().front()->ElementsContainer()->OnCardButton()->OnClick.Invoke();
        EXPECT_EQ(interstitialShown(), c.card);
        // The list asks for an interstitial of its own once it has gone.
        while (!Stack().IsEmpty()) Stack().HideLast();
        Rt().RunFor(1);
        EXPECT_TRUE(interstitialShown());
    }
}

}  // namespace

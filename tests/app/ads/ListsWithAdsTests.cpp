// The add-ons list with advertising: its native slots among the cards, and the interstitials
// its entry button and its cards draw for.

#include <gmock/gmock.h>

#include <algorithm>

#include "ads/AdsController.h"
#include "ads/BannerSpace.h"
#include "ads/NativeComponentsContainer.h"
#include "base/EventExecutorInUpdate.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "scene/templates/AdTemplates.h"
#include "sdk/ads/AdViews.h"
#include "sdk/ads/AdmobSdk.h"
#include "sdk/ads/ApplovinSdk.h"
#include "sdk/ads/StandIn.h"
#include "test/app/lists/ListsFixture.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsListButton.h"
#include "ui/pages/AddonsListCardElementsContainer.h"
#include "ui/pages/AddonsListScrollRectWithNative.h"
#include "ui/pages/DialogueBox.h"
#include "ui/pages/DialogueBoxCreator.h"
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

    // The slot a place of the list holds, or null.
    static app::NativeComponentsContainer* SlotIn(engine::GameObject& place) {
        return place.ChildCount() ? place.GetChild(0).GetComponent<app::NativeComponentsContainer>() : nullptr;
    }
    static bool IsPlace(const engine::GameObject& child) { return child.Name() == "NativeAdSlot"; }
    // The content of the list in order: "card", "slot" (a place that takes room: its slot shows
    // an ad, or did when it went) or "empty slot" (a place that takes none) per child.
    static std::vector<std::string> Column(app::AddonsListScrollRect& list) {
        std::vector<std::string> column;
        for (const auto& child : list.ScrollRect()->Content()->GetGameObject().Children()) {
            if (!IsPlace(*child)) {
                if (child->ActiveSelf()) column.push_back("card");
                continue;
            }
            const bool room = child->ActiveSelf() && !engine::LayoutUtility::IsIgnoringLayout(RectOf(*child));
            column.push_back(room ? "slot" : "empty slot");
        }
        return column;
    }
    // The places of the list that hold a slot now.
    static size_t PlacesWithSlots(app::AddonsListScrollRect& list) {
        size_t count = 0;
        for (const auto& child : list.ScrollRect()->Content()->GetGameObject().Children())
            if (IsPlace(*child) && SlotIn(*child)) ++count;
        return count;
    }
    static engine::RectTransform& RectOf(engine::GameObject& object) { return engine::RectTransform::Of(object); }
    static void Script(Network network, AdFormat format, const std::vector<Outcome>& outcomes) {
        sdk::ads::StandIn::Script(network, format, outcomes);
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

// A long list lends slots only to the places near its window: far places hold none, and those
// that showed an ad keep its room, so the cards do not move as slots come and go; a place coming
// near again is given a slot that already has an ad, with no new request.
TEST_F(ListsWithAdsTests, OnlyThePlacesNearTheWindowHoldSlotsAndFarPlacesKeepTheirRoom) {
    AddAddons(120);
    Script(Network::Admob, AdFormat::Native, std::vector<Outcome>(60, Outcome::Fill(100)));
    StartAds();
    auto page = OpenAddonsList();
    auto& list = dynamic_cast<app::AddonsListScrollRectWithNative&>(ListOf(*page));
    auto& content = *list.ScrollRect()->Content();
    ScrollToEnd(list, 12);
    ASSERT_EQ(list.CardsInUse().size(), 120u);
    ASSERT_EQ(list.NativeCount(), 30u);
    // Every place shows an ad or once did; only the few near the end hold a slot.
    const auto column = Column(list);
    EXPECT_EQ(std::count(column.begin(), column.end(), "slot"), 30);
    EXPECT_LE(list.NativeInUseCount(), 6u);
    EXPECT_EQ(PlacesWithSlots(list), list.NativeInUseCount());
    const int requests = sdk::ads::StandIn::Requests(Network::Admob, AdFormat::Native);
    EXPECT_LT(requests, 15) << "slots lent again ask for no ad";

    // Back to the top: the cards stand where they stood, and the first places hold slots again.
    const float tops[] = {Top(*list.CardsInUse().front()), Top(**std::next(list.CardsInUse().begin(), 60))};
    const float contentTop = content.AnchoredPosition().Y;
    for (int i = 0; i < 10; ++i) {
        list.ScrollRect()->SetVerticalNormalizedPosition(1);
        Step();
    }
    const float moved = contentTop - content.AnchoredPosition().Y;
    EXPECT_FLOAT_EQ(Top(*list.CardsInUse().front()), tops[0] - moved);
    EXPECT_FLOAT_EQ(Top(**std::next(list.CardsInUse().begin(), 60)), tops[1] - moved);
    auto* firstSlot = SlotIn(content.GetGameObject().GetChild(1));
    ASSERT_NE(firstSlot, nullptr);
    EXPECT_TRUE(firstSlot->IsLoaded());
    EXPECT_LE(list.NativeInUseCount(), 6u);
    EXPECT_EQ(sdk::ads::StandIn::Requests(Network::Admob, AdFormat::Native), requests);

    // A reset gives every lent slot back and removes the places.
    list.ToBaseState();
    Step();
    EXPECT_EQ(list.NativeCount(), 0u);
    EXPECT_EQ(content.ChildCount(), 0u);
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
        // The box and its slot lie between the page's top bar and the banner's strip.
        const float topBarBottom = Bottom(*root.Find("TopBar"));
        for (engine::GameObject* part : {boxRoot.Find("Box"), &slot->GetGameObject()}) {
            SCOPED_TRACE(part->Name());
            EXPECT_LE(engine::RectTransform::Of(*part).GetWorldCorners()[1].Y, topBarBottom);
            EXPECT_GE(Bottom(*part), strip);
        }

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

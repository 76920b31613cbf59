// Native-ad slots on the scripted AdMob stand-in: who gets an ad first, a clicked slot waiting
// for a fresh one, and a slot without an ad taking no room.

#include <gmock/gmock.h>

#include "ads/NativeComponentsContainer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/templates/AdTemplates.h"
#include "test/app/ads/AdsFixture.h"

namespace {

using app::NativeComponentsContainer;
using sdk::ads::AdFormat;
using sdk::ads::Network;
using sdk::ads::Outcome;

class NativeSlotsTests : public test::AdsFixture {
protected:
    NativeComponentsContainer& Slot() { return app::AdTemplates::NativeSlot().Instantiate(nullptr); }
    static std::string Headline(const NativeComponentsContainer& slot) {
        return slot.IsLoaded() && slot.NativeAd() ? slot.NativeAd()->GetHeadlineText() : "";
    }
    static bool Collapsed(NativeComponentsContainer& slot) {
        auto* group = slot.GetGameObject().GetComponent<engine::CanvasGroup>();
        auto* element = slot.GetGameObject().GetComponent<engine::LayoutElement>();
        return group && group->Alpha() == 0 && !group->BlocksRaycasts() && element && element->IgnoreLayout();
    }
};

TEST_F(NativeSlotsTests, SlotsAreFilledInTheOrderTheyRegisteredAndAClickedSlotWaitsForAFreshAd) {
    // The two ads of the start come late; the ads asked for by the slots' registrations follow.
    Script(Network::Admob, AdFormat::Native,
           {Outcome::Fill(1000), Outcome::NoFill(100), Outcome::NoFill(100), Outcome::NoFill(100), Outcome::Fill(100)});
    auto& ads = MakeAds();
    ads.StartLoadingAds();
    auto& first = Slot();
    auto& second = Slot();
    Rt().RunFor(0.5);
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_FALSE(second.IsLoaded());
    EXPECT_TRUE(Collapsed(first));
    Rt().RunFor(1);
    // One ad for two waiting slots: the earlier one.
    EXPECT_TRUE(first.IsLoaded());
    EXPECT_FALSE(second.IsLoaded());
    EXPECT_FALSE(Collapsed(first));
    EXPECT_TRUE(Collapsed(second));
    EXPECT_EQ(ads.AdmobController()->NativeAdController->WaitingSlots(), 1u);

    // A click sends the slot back to wait, behind the one already waiting; the fresh ad its
    // registration asks for goes to the older slot.
    const auto clicked = first.NativeAd();
    clicked->Click();
    Rt().RunFor(0.5);
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_TRUE(second.IsLoaded());
    EXPECT_EQ(ads.AdmobController()->NativeAdController->WaitingSlots(), 1u);
    EXPECT_EQ(Requests(Network::Admob, AdFormat::Native), 5);
}

TEST_F(NativeSlotsTests, AnAdFillsOnlyTheWidgetsItHasAssetsFor) {
    sdk::ads::StandIn::SetHouseAds({House("Headline only maker", "")});
    Script(Network::Admob, AdFormat::Native, {Outcome::Fill(100)});
    auto& ads = MakeAds();
    ads.StartLoadingAds();
    auto& slot = Slot();
    Rt().RunFor(0.5);
    ASSERT_TRUE(slot.IsLoaded());
    auto text = [&](const char* name) { return slot.GetGameObject().Find(name)->GetComponent<engine::Text>(); };
    EXPECT_EQ(text("HeadlineText")->GetText(), "Headline only maker");
    EXPECT_TRUE(text("HeadlineText")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(text("AdvertiserText")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(slot.GetGameObject().Find("LoadingState")->ActiveSelf());
}

TEST_F(NativeSlotsTests, WithoutAnyFillASlotStaysCollapsedAndOutOfItsLayout) {
    auto& ads = MakeAds();
    ads.StartLoadingAds();
    auto& slot = Slot();
    Rt().RunFor(10);
    EXPECT_FALSE(slot.IsLoaded());
    EXPECT_TRUE(Collapsed(slot));
    EXPECT_TRUE(slot.GetGameObject().ActiveSelf());
}

}  // namespace

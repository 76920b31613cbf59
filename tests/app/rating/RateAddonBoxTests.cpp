// The rate box on its real template over an add-on's page, with the saved-data store.

#include <gmock/gmock.h>

#include "engine/platform/Analytics.h"
#include "engine/ui/NativeMessageBox.h"
#include "scene/templates/PageTemplates.h"
#include "store/queries/RateFromDB.h"
#include "test/app/lists/ListsFixture.h"
#include "test/support/AnalyticsCapture.h"
#include "ui/core/UIEscapeKeyHandler.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/RateAddonBoxCreator.h"
#include "ui/widgets/RateSlider.h"

namespace {

class RateAddonBoxTests : public test::ListsFixture {
protected:
    // The page has to be on the stack and settled first, because a box is opened on the page's own
    // local stack. The key handler serves the back-key case.
    RateAddonBoxTests() {
        engine::GameObject::Create("UIEscapeKeyHandler").AddComponent<app::UIEscapeKeyHandler>();
        engine::GameObject::Create("RateCreator")
            .AddComponent<app::RateAddonBoxCreator>(app::PageTemplates::RateAddonBox(app::AnimationSettings{}));
        addonId = AddAddons(1)[0];
        page = std::make_shared<app::AddonPage>(addonId, Stack());
        Stack().ShowLast(page);
        Rt().RunFor(1);
    }

    // The caller shares ownership, so it can still ask the box whether it is disposed after the
    // stack has let it go.
    std::shared_ptr<app::RateAddonBox> OpenBox() {
        auto box = std::make_shared<app::RateAddonBox>(*page, addonId);
        page->LocalPageStack().ShowLast(box);
        return box;
    }
    void CloseAndSettle() {
        page->LocalPageStack().HideLast();
        Rt().RunFor(1);
    }
    // Reads the store through a new query, so it reports what was saved and not what a box holds.
    std::optional<int> Saved() { return Await(app::RateFromDB().GetRating(addonId)); }
    static engine::Slider& SliderOf(app::RateAddonBox& box) {
        return *box.ElementsContainer()->RateScroll()->GetGameObject().GetComponent<engine::Slider>();
    }
    // The fill is a fraction of the five stars: two stars are 0.4.
    static float StarsShown(app::RateAddonBox& box) {
        engine::GameObject* stars = box.ElementsContainer()->RateScroll()->GetGameObject().Find("Stars");
        return stars->GetComponent<engine::Image>()->FillAmount();
    }

    int addonId = 0;
    std::shared_ptr<app::AddonPage> page;
};

TEST(RateSliderRule, EachFifthOfTheTrackIsOneStarAndTheFarLeftIsOne) {
    // The expected rates follow from value times five, rounded up, with one as the least: 0.21
    // gives 1.05 and so 2, while 0 gives 1.
    const std::pair<float, int> cases[] = {{0, 1},     {0.1f, 1}, {0.2f, 1}, {0.21f, 2}, {0.4f, 2},
                                           {0.41f, 3}, {0.6f, 3}, {0.8f, 4}, {0.81f, 5}, {1, 5}};
    for (const auto& [value, rate] : cases) EXPECT_EQ(app::RateSlider::RateOf(value), rate) << "value " << value;
    // Guards the exact edges against float rounding: 3 / 5 must read back as 3, since a product
    // slightly above 3 would round up to 4.
    for (int rate = 1; rate <= 5; ++rate)
        EXPECT_EQ(app::RateSlider::RateOf(static_cast<float>(rate) / 5), rate) << "a set rate reads back as itself";
}

// An untouched slider holds no rating (0), which the store refuses: a box that saved it anyway
// would leave the store as it was, but announce a failed save and tell its page it was rated.
TEST_F(RateAddonBoxTests, OpeningAndClosingWithoutTouchingTheStarsWritesNothing) {
    // Capturing starts before the box opens, so that events sent by the opening would be caught
    // too.
    test::AnalyticsCapture recorded;
    auto box = OpenBox();
    int rated = 0;
    box->OnRated.Subscribe([&](int) { ++rated; });
    Rt().RunFor(1);
    EXPECT_EQ(StarsShown(*box), 0);
    CloseAndSettle();
    EXPECT_TRUE(box->IsDisposed());
    EXPECT_EQ(Saved(), std::nullopt);
    EXPECT_EQ(rated, 0);
    EXPECT_EQ(engine::NativeMessageBox::Current(), nullptr);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_TRUE(recorded->Records().empty());
}

// The saved rating shows as whole stars; the stars the user slides to are saved however the box
// is closed.
TEST_F(RateAddonBoxTests, TheSavedRatingShowsAndTheNewOneIsSavedOnClose) {
    Await(app::RateFromDB().SetRating(addonId, 4));
    enum class Way { Cross, Outside, BackKey };
    const std::pair<Way, int> cases[] = {{Way::Cross, 2}, {Way::Outside, 1}, {Way::BackKey, 5}};
    // Each turn starts from the rating the turn before saved: 4, then 2, then 1.
    for (const auto& [way, value] : cases) {
        SCOPED_TRACE(value);
        const int before = *Saved();
        auto box = OpenBox();
        // The saved rating is loaded asynchronously, and the slider can be compared with it only
        // once loading has ended.
        ASSERT_TRUE(Rt().RunUntil([&] { return !box->IsLoading(); }, 1));
        EXPECT_EQ(box->ElementsContainer()->RateScroll()->Rate(), before);
        EXPECT_FLOAT_EQ(StarsShown(*box), static_cast<float>(before) / 5);

        // Aims inside the star's fifth and not at its edge: 2 gives 0.35 and 5 gives 0.95, both
        // rounded up. One star uses the far left, where the minimum applies.
        SliderOf(*box).SetValue(value == 1 ? 0 : static_cast<float>(value) / 5 - 0.05f);
        // The fill snaps to whole stars, so a slider at 0.35 shows 0.4.
        EXPECT_FLOAT_EQ(StarsShown(*box), static_cast<float>(value) / 5);
        switch (way) {
            case Way::Cross:
                box->ElementsContainer()->CrossButton()->Press();
                break;
            case Way::Outside:
                box->ElementsContainer()->BackgroundButton()->Press();
                break;
            case Way::BackKey:
                Push(engine::BackKey{});
                break;
        }
        // Time for the box to close and its save to finish before both are checked.
        Rt().RunFor(1);
        EXPECT_TRUE(box->IsDisposed());
        EXPECT_EQ(Saved(), value);
    }
}

TEST_F(RateAddonBoxTests, TheAddonPagesStarOpensTheBoxForItsAddon) {
    page->ElementsContainer()->RateButton()->Press();
    Rt().RunFor(1);
    // Asserted because the next line takes the last page of this stack.
    ASSERT_EQ(page->LocalPageStack().Count(), 1u);
    // The cast gives null if the star opened some other page.
    auto* box = dynamic_cast<app::RateAddonBox*>(page->LocalPageStack().Last().get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->AddonId(), addonId);
}

}  // namespace

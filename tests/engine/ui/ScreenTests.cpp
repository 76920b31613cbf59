/*
 * Tests how the logical screen size is derived from a window and how a change of that size reaches
 * canvases, anchored rectangles, layout groups and the safe area. The resize tests build a small
 * scene, change Screen and compare rectangles after a Step, which lets the layout run again.
 * Screen holds static state that outlives a test, so the fixture puts the default size back at the
 * end.
 */
#include <gmock/gmock.h>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIBehaviour.h"
#include "test/engine/ui/UiTestSupport.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::ScreenRect;

class ScreenTests : public test::UiFixture {
protected:
    // Runs even when an expectation failed, so a changed size does not leak into the next test.
    ~ScreenTests() override { Screen::SetSize(engine::DefaultLogicalScreenWidth, engine::DefaultLogicalScreenHeight); }
};

struct WindowCase {
    int Width, Height;
    float LogicalWidth, LogicalHeight;
};

TEST(ScreenSizeForWindow, FollowsTheWindowsAspectAndNeverFallsBelowThePhone) {
    // The tighter ratio of window to 1080 by 1920 sets the scale, and the other side grows. For
    // 1920x1080 the scale is 1080 / 1920 = 0.5625, and 1920 / 0.5625 = 3413.3 rounds to 3413. 608
    // / 0.5625 = 1080.9 rounds up to 1081. A zero or negative side gives the default size.
    const WindowCase cases[] = {
        {540, 960, 1080, 1920},    // the phone's aspect
        {540, 1920, 1080, 3840},   // twice as tall
        {600, 1200, 1080, 2160},   // a little taller
        {1920, 1080, 3413, 1920},  // a wide window: the height stays, the width follows
        {960, 960, 1920, 1920},    // square
        {608, 1080, 1081, 1920},   // a hair wider than a phone
        {0, 0, 1080, 1920},        // no size yet
        {540, -1, 1080, 1920},
    };
    for (const WindowCase& c : cases) {
        const engine::Vector2 size = Screen::SizeForWindow(c.Width, c.Height);
        EXPECT_FLOAT_EQ(size.X, c.LogicalWidth) << c.Width << "x" << c.Height;
        EXPECT_FLOAT_EQ(size.Y, c.LogicalHeight) << c.Width << "x" << c.Height;
    }
}

TEST_F(ScreenTests, AWiderScreenStretchesWhatIsStretchedAndKeepsCentredThingsCentred) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = RectTransform::Create("Panel", canvas);
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetSizeDelta({0, 0});
    auto& centred = RectTransform::Create("Centred", canvas);
    centred.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    centred.SetSizeDelta({1000, 100});
    int safeAreaChanges = 0;
    // Declared after the counter its callback captures by reference, so it is destroyed first.
    auto subscription = Screen::OnSafeAreaChanged().Listen([&] { ++safeAreaChanges; });
    Step();

    Screen::SetSize(3413, 1920);
    Step();
    EXPECT_EQ(panel.GetScreenRect(), (ScreenRect{0, 0, 3413, 1920}));
    // The width stays 1000 and the spare space is split evenly: (3413 - 1000) / 2 = 1206.5.
    EXPECT_EQ(centred.GetScreenRect(), (ScreenRect{1206.5f, 910, 1000, 100}));
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 3413, 1920}));
    EXPECT_EQ(safeAreaChanges, 1);
}

TEST_F(ScreenTests, ATallerScreenPlacesEveryRectangleAnewAndLaysTheListOutAgain) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = RectTransform::Create("Panel", canvas);  // stretched over the canvas
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetSizeDelta({0, 0});
    // Added once the panel has its size, so it counts the screen changes below and not the set-up.
    auto& watcher = panel.GetGameObject().AddComponent<test::SizeWatcher>();
    auto& group = panel.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(true);
    auto& first = RectTransform::Create("First", panel);
    auto& second = RectTransform::Create("Second", panel);
    // Equal flexible heights share the panel evenly: 960 each at a height of 1920, and 1920 each
    // at 3840.
    for (RectTransform* row : {&first, &second})
        row->GetGameObject().AddComponent<engine::LayoutElement>().SetFlexibleHeight(1);
    auto& bottom = MakeImage(canvas, "Bottom", {0, 1820, 1080, 100}).GetRectTransform();  // anchored bottom-left
    auto& top = RectTransform::Create("Top", canvas);                                     // anchored at the top
    top.SetAnchors({0, 1}, {1, 1});
    top.SetPivot({0.5f, 1});
    top.SetSizeDelta({0, 180});
    Step();
    EXPECT_EQ(second.GetScreenRect(), (ScreenRect{0, 960, 1080, 960}));

    Screen::SetHeight(3840);
    Step();
    EXPECT_FLOAT_EQ(Screen::Height(), 3840);
    EXPECT_EQ(panel.GetScreenRect(), (ScreenRect{0, 0, 1080, 3840}));
    EXPECT_EQ(watcher.Count, 1);
    EXPECT_EQ(first.GetScreenRect(), (ScreenRect{0, 0, 1080, 1920}));
    EXPECT_EQ(second.GetScreenRect(), (ScreenRect{0, 1920, 1080, 1920}));
    EXPECT_EQ(top.GetScreenRect(), (ScreenRect{0, 0, 1080, 180})) << "the top stays at the top";
    EXPECT_EQ(bottom.GetScreenRect(), (ScreenRect{0, 3740, 1080, 100})) << "the bottom moves with the bottom edge";
    // The point lies below the old screen's edge at 1920, so hit testing must use the new
    // rectangles too.
    EXPECT_EQ(Events().Raycast({540, 3800}), &bottom.GetGameObject());

    Screen::SetHeight(engine::DefaultLogicalScreenHeight);
    Step();
    EXPECT_EQ(second.GetScreenRect(), (ScreenRect{0, 960, 1080, 960}));
    EXPECT_EQ(watcher.Count, 2);
}

TEST_F(ScreenTests, AWholeScreenSafeAreaGrowsWithTheScreenAndAnInsetOneStays) {
    int changes = 0;
    auto subscription = Screen::OnSafeAreaChanged().Listen([&] { ++changes; });
    // There is no Step before the checks: the safe area and its event must follow within the call
    // itself.
    Screen::SetHeight(2400);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 2400}));
    EXPECT_EQ(changes, 1);

    // Ends at 2300 on a screen of 2400, so it no longer counts as the whole screen and must not be
    // stretched by the next resize.
    const Rect inset{0, 100, 1080, 2200};
    Screen::SetSafeArea(inset);
    Screen::SetHeight(3000);
    EXPECT_EQ(Screen::SafeArea(), inset);
    // Makes the safe area cover the screen again, so that it follows the size reset in the
    // destructor. An inset one would stay behind for later tests.
    Screen::SetSafeArea({0, 0, 1080, 3000});
}

}  // namespace

/*
 * Exercises the toast that NativeMessageBox::Show puts up: its place above another canvas, its
 * timed fade, its reuse by later calls and its drawn look. The tests advance frames with Step or
 * RunFor, then read the outcome from the scene by object name, from NativeMessageBox::Current or
 * from rendered pixels. The toast lives in the shared scene, so the tests look it up again instead
 * of keeping a pointer that a clear would leave dangling.
 */
#include "engine/ui/NativeMessageBox.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Text.h"
#include "test/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class NativeMessageBoxTest : public test::UiFixture {
protected:
    // Throws when the label is absent, so a missing toast ends the test with a readable message
    // instead of a null dereference.
    static Text& ToastText() {
        GameObject* label = Scene::Current().FindByName("NativeToastText");
        if (!label) throw std::runtime_error("no toast text is showing");
        return *label->GetComponent<Text>();
    }
    static size_t ToastCount() {
        size_t count = 0;
        // Destroyed roots are skipped, so a result of 1 after a second Show means one live toast,
        // not an old one beside a new one.
        for (const auto& root : Scene::Current().Roots())
            if (root->Name() == NativeMessageBox::ObjectName && !root->IsDestroyed()) ++count;
        return count;
    }
};

TEST_F(NativeMessageBoxTest, AShownMessageIsLoggedAndDrawnAboveEveryCanvasWithoutTakingTaps) {
    auto& top = MakeCanvas("Dropdown Layer", 30000);
    // Fills the default screen, so a raycast at the pill must land here unless the toast takes the
    // tap.
    MakeImage(top, "Below", {0, 0, 1080, 1920});
    Step();

    NativeMessageBox::Show("Message sent");
    Step();

    EXPECT_TRUE(log.Contains(LogLevel::Info, "Message sent"));
    EXPECT_EQ(ToastText().GetText(), "Message sent");
    EXPECT_EQ(&Canvas::SortingCanvasesInDrawOrder().back()->GetGameObject(),
              &NativeMessageBox::Current()->GetGameObject());

    // Near the bottom, centred, and the tap under it goes to the page below.
    const ScreenRect pill = RectTransform::Find(*Scene::Current().FindByName("NativeToastPill"))->GetScreenRect();
    EXPECT_FLOAT_EQ(pill.Bottom(), LogicalScreenHeight() - NativeMessageBox::BottomMargin);
    EXPECT_FLOAT_EQ(pill.X + pill.Width / 2, LogicalScreenWidth() / 2);
    EXPECT_GE(pill.Width, pill.Height);
    EXPECT_EQ(Events().Raycast({pill.X + pill.Width / 2, pill.Y + pill.Height / 2})->Name(), "Below");
}

TEST_F(NativeMessageBoxTest, ASecondShowReplacesTheTextAndStartsTheTimeAgain) {
    NativeMessageBox::Show("File missing");
    Rt().RunFor(2.2);
    // An assertion that stops the test: unless the fade has begun, the full alpha checked later
    // would not prove a restart.
    ASSERT_LT(NativeMessageBox::Current()->Alpha(), 1.0f) << "the first toast is fading";

    NativeMessageBox::Show("The game is not installed");
    // 3.7 seconds after the first Show but only 1.5 after the second, so full alpha is possible
    // only if the time began again.
    Rt().RunFor(1.5);
    EXPECT_EQ(ToastText().GetText(), "The game is not installed");
    EXPECT_FLOAT_EQ(NativeMessageBox::Current()->Alpha(), 1.0f);
    EXPECT_EQ(ToastCount(), 1u);
}

TEST_F(NativeMessageBoxTest, TheToastFadesOutOnUnscaledTimeAndComesBackOnTheNextShow) {
    Rt().SetTimeScale(0);  // a full-screen ad pauses scaled time; the toast goes on
    NativeMessageBox::Show("Unknown error");
    // The fade is the last part of VisibleSeconds, so this stops halfway through it, with alpha
    // near 0.5. The wide bounds leave room for frame steps.
    Rt().RunFor(NativeMessageBox::VisibleSeconds - NativeMessageBox::FadeSeconds / 2);
    const float midFade = NativeMessageBox::Current()->Alpha();
    EXPECT_GT(midFade, 0.2f);
    EXPECT_LT(midFade, 0.8f);
    EXPECT_EQ(ToastText().GetText(), "Unknown error");

    Rt().RunFor(NativeMessageBox::FadeSeconds / 2 + 0.1);
    EXPECT_FALSE(NativeMessageBox::Current()->IsShowing());
    // The toast object still exists here, as Current was just dereferenced, but its label must no
    // longer be found by name.
    EXPECT_EQ(Scene::Current().FindByName("NativeToastText"), nullptr) << "tours no longer see it";

    NativeMessageBox::Show("Unknown error");
    Step();
    EXPECT_TRUE(NativeMessageBox::Current()->IsShowing());
    EXPECT_EQ(ToastCount(), 1u);
}

TEST_F(NativeMessageBoxTest, ClearingTheSceneTakesTheToastAndTheNextShowMakesANewOne) {
    NativeMessageBox::Show("First");
    Rt().GetScene().Clear();
    EXPECT_EQ(NativeMessageBox::Current(), nullptr);

    NativeMessageBox::Show("Second");
    Step();
    EXPECT_EQ(ToastText().GetText(), "Second");
}

TEST_F(NativeMessageBoxTest, ThePillIsDarkWithRoundEndsAndWhiteText) {
    auto& page = MakeCanvas("Page");
    // White behind the pill makes an uncovered pixel easy to tell from the dark fill.
    MakeImage(page, "Background", {0, 0, 1080, 1920}).SetColor(Color::White());
    NativeMessageBox::Show("Copied to the clipboard");
    Step();
    HeadlessRenderer renderer;
    renderer.RenderLayers(DrawList::FrameLayers());

    const ScreenRect pill = RectTransform::Find(*Scene::Current().FindByName("NativeToastPill"))->GetScreenRect();
    // Two pixels in from both sides lies outside a round end: with a radius of 40, the distance to
    // its centre is about 54.
    const Color corner = renderer.PixelAt(static_cast<int>(pill.X) + 2, static_cast<int>(pill.Y) + 2);
    const Color edgeMiddle = renderer.PixelAt(static_cast<int>(pill.X) + 4, static_cast<int>(pill.Y + pill.Height / 2));
    EXPECT_GT(corner.R, 0.95f) << "the page shows through outside the round end";
    EXPECT_LT(edgeMiddle.R, 0.2f);
    int white = 0;
    // Walks the pill's middle row. Red alone separates white text from the dark fill, and the
    // threshold of 20 leaves room for a few light pixels at the edges.
    for (int x = static_cast<int>(pill.X); x < static_cast<int>(pill.Right()); ++x)
        if (renderer.PixelAt(x, static_cast<int>(pill.Y + pill.Height / 2)).R > 0.9f) ++white;
    EXPECT_GT(white, 20) << "text crosses the pill's middle line";
}

}  // namespace
}  // namespace engine

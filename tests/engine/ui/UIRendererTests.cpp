/*
 * Builds small UI trees, steps the runtime and compares the frame's draw commands with the
 * expected order, rectangles and tints. The trees come from the fixture's builders, which take
 * screen rectangles with y down, so most expected rectangles are the numbers passed in. Step has
 * to come before the checks, because the commands and the renderer's counters describe a finished
 * frame. The counters show what the command list cannot: how many objects were visited and how
 * many graphics were culled.
 */
#include <gmock/gmock.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIRenderer.h"
#include "test/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::ScreenRect;
using Kind = DrawCommand::Kind;

class UIRendererTests : public test::UiFixture {
protected:
    static const std::vector<DrawCommand>& Commands() { return engine::DrawList::Frame().Commands(); }
};

TEST_F(UIRendererTests, LayersTreeOrderClipsAndAlphaMakeTheDrawList) {
    auto& back = MakeCanvas("Back", 0);
    MakeImage(back, "Backdrop", {0, 0, 1080, 1920}).SetColor(Color::FromHex(0xff0000));
    auto& viewport = MakeImage(back, "Viewport", {0, 1000, 500, 500});
    viewport.SetColor(Color::FromHex(0x00ff00));
    viewport.GetGameObject().AddComponent<engine::RectMask>();
    // Covers y 900 to 1100 while the viewport starts at 1000, so only its lower half is visible.
    MakeImage(viewport.GetRectTransform(), "Inside", {0, 900, 200, 200});
    // Starts at x 600, past the viewport's right edge at 500. It is still on the screen, so only
    // the mask can cull it.
    MakeImage(viewport.GetRectTransform(), "Outside", {600, 1200, 100, 100});
    auto& front = MakeCanvas("Front", 1);
    front.GetGameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    MakeImage(front, "Badge", {100, 100, 100, 100}).SetColor(Color::FromHex(0x0000ff));
    Step();

    const auto& c = Commands();
    // The order is backdrop, viewport, clip on, Inside, clip off, badge. The mask clips the
    // viewport's children and not its own image, which is drawn before the clip begins.
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].Type, Kind::Fill);
    EXPECT_EQ(c[0].Tint, Color::FromHex(0xff0000));
    EXPECT_EQ(c[1].Rect, (ScreenRect{0, 1000, 500, 500}));
    EXPECT_EQ(c[2].Type, Kind::PushClip);
    EXPECT_EQ(c[2].Rect, (ScreenRect{0, 1000, 500, 500}));
    EXPECT_EQ(c[3].Rect, (ScreenRect{0, 900, 200, 200})) << "partly inside: drawn whole, clipped by the back end";
    EXPECT_EQ(c[4].Type, Kind::PopClip);
    EXPECT_EQ(c[5].Tint, (Color{0, 0, 1, 0.5f})) << "the higher layer last, at its group's alpha";
    EXPECT_EQ(engine::UIRenderer::LastFrame().GraphicsCulled, 1u) << "the one outside the viewport";
}

TEST_F(UIRendererTests, AGroupAtAlphaZeroAndAnEmptyMaskDrawNothingBelowThem) {
    auto& canvas = MakeCanvas("Canvas");
    auto& hidden = MakeBox(canvas, "Hidden", {0, 0, 500, 500});
    hidden.GetGameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0);
    MakeImage(hidden, "A", {0, 0, 100, 100});
    auto& offscreen = MakeBox(canvas, "Offscreen", {2000, 0, 500, 500});
    offscreen.GetGameObject().AddComponent<engine::RectMask>();
    // Lies on the screen itself, but its parent's mask starts at x 2000, so nothing below that
    // mask can show. Not even an empty clip pair is left in the list.
    MakeImage(offscreen, "B", {0, 0, 100, 100});
    Step();
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(engine::UIRenderer::LastFrame().ObjectsVisited, 3u) << "the canvas and the two boxes";
}

TEST_F(UIRendererTests, ATurnedGraphicIsDrawnUprightAtItsOwnSizeAroundItsCentre) {
    auto& canvas = MakeCanvas("Canvas");
    auto& ring = MakeImage(canvas, "Ring", {100, 100, 200, 200});
    ring.GetRectTransform().SetPivot({0.5f, 0.5f});
    // With the pivot in the middle this is the centre, measured from the bottom-left with y up:
    // 1920 - 1720 = 200 from the top. The box therefore still covers 100 to 300 both ways.
    ring.GetRectTransform().SetAnchoredPosition({200, 1720});
    ring.GetRectTransform().SetLocalRotation(45);
    Step();
    ASSERT_EQ(Commands().size(), 1u);
    // The bounding box of a 200 pixel square turned by 45 degrees would be about 283 wide; the
    // command keeps the unturned 200.
    const ScreenRect r = Commands()[0].Rect;
    EXPECT_NEAR(r.X, 100, 0.01);
    EXPECT_NEAR(r.Y, 100, 0.01);
    EXPECT_NEAR(r.Width, 200, 0.01);
    EXPECT_NEAR(r.Height, 200, 0.01);
}

TEST_F(UIRendererTests, ALongListIsCulledByTheViewportWithoutVisitingEveryRowEvenWithChildrenOutsideItsLayout) {
    auto& canvas = MakeCanvas("Canvas");
    auto& viewport = MakeBox(canvas, "Viewport", {0, 200, 1080, 400});
    viewport.GetGameObject().AddComponent<engine::RectMask>();
    auto& content = engine::RectTransform::Create("Content", viewport);
    // Anchored and pivoted at the viewport's top edge, the content grows downwards, and a positive
    // anchored y scrolls it up.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& group = content.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    content.GetGameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 10000; ++i) {
        auto& row = engine::RectTransform::Create("Row", content);
        row.GetGameObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(100);
        row.GetGameObject().AddComponent<engine::Image>();
    }
    // Children the group does not place keep the culling and their place in the drawing order:
    // one before the rows, far above the viewport, and one after them, over the whole content.
    for (bool last : {false, true}) {
        auto& loose = engine::RectTransform::Create(last ? "LooseOver" : "LooseAbove", content);
        loose.GetGameObject().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
        loose.GetGameObject().AddComponent<engine::Image>().SetColor(Color::FromHex(0x00ff00));
        if (last) {
            loose.SetAnchors({0, 0}, {1, 1});
            loose.SetSizeDelta({0, 0});
        } else {
            loose.GetGameObject().SetAsFirstSibling();
            loose.SetAnchors({0, 1}, {1, 1});
            loose.SetSizeDelta({0, 100});
            loose.SetAnchoredPosition({0, 1000});
        }
    }
    Step(2);
    // 10000 rows of 100 pixels; the loose children ignore the layout and add nothing.
    EXPECT_EQ(content.Size().Y, 1000000);
    // Four rows fill the 400 pixel viewport, and LooseOver is the fifth graphic.
    EXPECT_EQ(engine::UIRenderer::LastFrame().GraphicsDrawn, 5u);
    // The bound is far below the 10000 rows, so a walk that tests each row one by one fails here.
    EXPECT_LT(engine::UIRenderer::LastFrame().ObjectsVisited, 12u);

    content.SetAnchoredPosition({0, 500050});  // row 5000 starts 50 pixels above the viewport
    Step();
    const auto& c = Commands();
    ASSERT_EQ(c.size(), 8u) << "clip, five rows, the loose child over them, end of clip";
    // Row 5000 starts 500000 below the content's top, so it lands at 200 + 500000 - 500050 = 150.
    // Five rows then reach from 150 to 650 and touch the viewport's 200 to 600, the last one
    // starting at 550.
    EXPECT_EQ(c[1].Rect, (ScreenRect{0, 150, 1080, 100}));
    EXPECT_EQ(c[5].Rect, (ScreenRect{0, 550, 1080, 100}));
    EXPECT_EQ(c[6].Tint, Color::FromHex(0x00ff00));
}

}  // namespace

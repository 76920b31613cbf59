/*
 * Pins down the geometry of RectTransform: how anchors, pivot, position and size delta give a
 * rectangle, and how parents, scale and rotation carry it into world space. A table of placements
 * covers the basic model, and separate tests cover reparenting, size notifications, canvases and
 * the edge helpers. World space has y up from the bottom-left corner of a 1080 by 1920 screen,
 * while screen rectangles have y down from the top. The expected numbers depend on that default
 * size.
 */
#include <gmock/gmock.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "test/engine/ui/UiTestSupport.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

class RectTransformTests : public test::UiFixture {};

// One row of the placement table: the inputs given to the rectangle and the box they must produce.
// Name also becomes the test's suffix, so it must be unique and use only letters, digits and
// underscores.
struct PlacementCase {
    const char* Name;
    Vector2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
    Rect World;  // expected bounding box, world space (y up)
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.Name; }

class PlacementTable : public RectTransformTests, public testing::WithParamInterface<PlacementCase> {};

// Every case is a child of a root canvas, which spans (0, 0)-(1080, 1920) in world space.
TEST_P(PlacementTable, WorldCornersAndLaidOutSizeFollowTheAnchorModel) {
    const PlacementCase& c = GetParam();
    auto& canvas = MakeCanvas("Canvas");
    auto& rt = RectTransform::Create("Box", canvas);
    rt.SetAnchors(c.AnchorMin, c.AnchorMax);
    rt.SetPivot(c.Pivot);
    rt.SetAnchoredPosition(c.AnchoredPosition);
    rt.SetSizeDelta(c.SizeDelta);

    // Corners run clockwise from the bottom-left. The checks below rely on that order, which also
    // holds for rotated rectangles, where corner 0 need not be the lowest left point in the world.
    const auto corners = rt.GetWorldCorners();
    EXPECT_EQ(corners[0], (Vector2{c.World.XMin(), c.World.YMin()})) << "bottom-left";
    EXPECT_EQ(corners[1], (Vector2{c.World.XMin(), c.World.YMax()})) << "top-left";
    EXPECT_EQ(corners[2], (Vector2{c.World.XMax(), c.World.YMax()})) << "top-right";
    EXPECT_EQ(corners[3], (Vector2{c.World.XMax(), c.World.YMin()})) << "bottom-right";
    EXPECT_EQ(rt.Size(), (Vector2{c.World.Width, c.World.Height}));
    // Flips y: the screen's top edge is world 1920. The centred case has its top at 910 + 100 =
    // 1010, so its screen Y is 910.
    EXPECT_EQ(rt.GetScreenRect(),
              (engine::ScreenRect{c.World.X, 1920 - c.World.YMax(), c.World.Width, c.World.Height}));
}

// Size is the anchor span plus the size delta, and the pivot sits at the anchored position from
// the anchors. For top_bar the span is 1080 by 0, giving 980 by 200. Its pivot, the middle of the
// top edge, lies at (540, 1870), so the box starts at x 540 - 490 = 50 and y 1870 - 200 = 1670.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTable,
    testing::Values(
        PlacementCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        PlacementCase{"bottom_left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        PlacementCase{"top_right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        PlacementCase{
            "pivot_offsets_the_box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {200, 100}, {540, 860, 200, 100}},
        PlacementCase{"stretched_full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        PlacementCase{"stretched_with_insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1060, 1880}},
        PlacementCase{"top_bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-100, 200}, {50, 1670, 980, 200}},
        PlacementCase{
            "stretched_quarter", {0.25f, 0}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {270, 0, 540, 960}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(RectTransformTests, CornersTurnAndScaleWithTheParent) {
    auto& canvas = MakeCanvas("Canvas");
    auto& parent = RectTransform::Create("Parent", canvas);
    parent.SetSizeDelta({400, 200});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2});
    auto& child = RectTransform::Create("Child", parent);
    child.SetAnchors({0, 0}, {0, 0});
    child.SetPivot({0, 0});
    child.SetSizeDelta({10, 10});

    // The parent's bottom-left corner, local (-200, -100), turned a quarter counter-clockwise
    // and doubled, lies at (200, -400) from the screen centre.
    const auto corners = child.GetWorldCorners();
    EXPECT_EQ(corners[0], (Vector2{740, 560}));
    EXPECT_EQ(corners[1], (Vector2{720, 560})) << "the child's up is the world's left";
    EXPECT_EQ(child.WorldRect(), (Rect{720, 560, 20, 20}));
    // Undoes the whole chain: (730, 570) is (-10, 10) from the child's corner, a quarter turn back
    // gives (10, 10), and halving gives (5, 5).
    EXPECT_EQ(child.InverseTransformPoint({730, 570}), (Vector2{5, 5}));
}

TEST_F(RectTransformTests, LocalPositionAndAnchoredPositionDescribeOnePlacement) {
    auto& canvas = MakeCanvas("Canvas");
    auto& rt = RectTransform::Create("Box", canvas);
    rt.SetAnchors({0, 1}, {0, 1});  // the canvas's top-left corner, (-540, 960) in its local space
    rt.SetLocalPosition({-500, 900});
    // The anchored position is the local position less the anchor point: -500 + 540 = 40 and 900 -
    // 960 = -60. Setting either one must update the other.
    EXPECT_EQ(rt.AnchoredPosition(), (Vector2{40, -60}));
    rt.SetAnchoredPosition({0, 0});
    EXPECT_EQ(rt.LocalPosition(), (Vector2{-540, 960}));
}

TEST_F(RectTransformTests, ReparentingKeepsEitherTheLocalOrTheWorldPlacement) {
    auto& canvas = MakeCanvas("Canvas");
    auto& left = MakeBox(canvas, "Left", {0, 0, 500, 500});
    auto& right = MakeBox(canvas, "Right", {500, 500, 500, 500});
    right.SetLocalScale({2, 2});
    auto& item = MakeBox(left, "Item", {100, 100, 50, 50});
    const Rect before = item.WorldRect();

    item.SetParent(&right, engine::ParentPlacement::KeepWorld);
    EXPECT_EQ(item.WorldRect(), before);
    // The new parent doubles everything, so keeping the world size of 50 needs a local scale of
    // one half.
    EXPECT_EQ(item.LocalScale(), (Vector2{0.5f, 0.5f}));

    item.SetParent(&left, engine::ParentPlacement::KeepLocal);
    EXPECT_EQ(item.GetGameObject().Parent(), &left.GetGameObject());
    // Back under an unscaled parent, the kept scale of 0.5 makes the item 25 wide in the world
    // instead of 50.
    EXPECT_NE(item.WorldRect(), before) << "the halved scale came along";
}

TEST_F(RectTransformTests, SizeChangesReachTheObjectAndTheChildrenItStretches) {
    auto& canvas = MakeCanvas("Canvas");
    auto& parent = RectTransform::Create("Parent", canvas);
    auto& stretched = RectTransform::Create("Stretched", parent);
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({0, 0});
    auto& fixed = RectTransform::Create("Fixed", parent);
    // The watchers are added after the set-up, so their counts start with the resize below.
    auto& own = parent.GetGameObject().AddComponent<test::SizeWatcher>();
    auto& ofStretched = stretched.GetGameObject().AddComponent<test::SizeWatcher>();
    auto& ofFixed = fixed.GetGameObject().AddComponent<test::SizeWatcher>();

    parent.SetSizeDelta({300, 100});
    EXPECT_EQ(own.Count, 1);
    EXPECT_EQ(ofStretched.Count, 1);
    EXPECT_EQ(ofFixed.Count, 0) << "its size does not depend on the parent's";
    EXPECT_EQ(stretched.Size(), (Vector2{300, 100}));

    // Neither the same size again, nor a move, nor a new pivot alters the width or height, so none
    // of the three may notify.
    parent.SetSizeDelta({300, 100});
    parent.SetAnchoredPosition({20, 20});
    parent.SetPivot({0, 0});
    EXPECT_EQ(own.Count, 1) << "no size change, no notification";

    // With both y anchors at 0 the height comes from the size delta alone and drops from 100 to 0,
    // which is a size change and brings the second notification.
    stretched.SetAnchors({0, 0}, {1, 0});  // now only stretched horizontally
    EXPECT_EQ(ofStretched.Count, 2);
    parent.SetSizeDelta({300, 500});
    EXPECT_EQ(ofStretched.Count, 2) << "a height change does not reach a child stretched only across";
}

TEST_F(RectTransformTests, ARootCanvasCoversTheScreenAndANestedOneIsPlacedLikeAnyRectangle) {
    auto& root = MakeCanvas("Root");
    // A root canvas takes its rectangle from the screen, so the size and position set here must
    // have no effect on it.
    root.SetSizeDelta({10, 10});
    root.SetAnchoredPosition({300, 300});
    EXPECT_EQ(root.WorldRect(), (Rect{0, 0, 1080, 1920}));

    auto& nested = RectTransform::Create("Nested", root);
    nested.GetGameObject().AddComponent<engine::Canvas>();
    nested.SetSizeDelta({10, 10});
    // The same kind of values do count for a nested canvas: 10 by 10 around the screen centre
    // (540, 960) starts at (535, 955).
    EXPECT_EQ(nested.WorldRect(), (Rect{535, 955, 10, 10}));
    EXPECT_FALSE(nested.GetGameObject().GetComponent<engine::Canvas>()->IsRootCanvas());
}

TEST_F(RectTransformTests, EdgeInsetsAndSizesWithCurrentAnchors) {
    auto& canvas = MakeCanvas("Canvas");
    auto& rt = RectTransform::Create("Box", canvas);
    // Each call settles one axis and must leave the other alone. Top gives y = 1920 - 30 - 200 =
    // 1690, and Left gives x = 40.
    rt.SetInsetAndSizeFromParentEdge(engine::RectEdge::Top, 30, 200);
    rt.SetInsetAndSizeFromParentEdge(engine::RectEdge::Left, 40, 100);
    EXPECT_EQ(rt.WorldRect(), (Rect{40, 1690, 100, 200}));

    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, 500);
    EXPECT_EQ(rt.Size().X, 500);
    // On a stretched axis the size delta is the difference from the anchor span, so a width of 500
    // in a 1080 parent is stored as -580.
    EXPECT_EQ(rt.SizeDelta().X, 500 - 1080);
}

}  // namespace

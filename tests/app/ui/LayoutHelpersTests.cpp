/*
 * Checks the helpers that measure, copy and re-pivot layout rectangles, those that reorder, list
 * and destroy child objects, and the components that turn layout and hierarchy notifications into
 * events. Each test builds a small tree under the fixture's canvas, calls a helper and compares
 * the resulting geometry or sibling order with worked values. The expected numbers rest on a
 * canvas of 1080 by 1920, so a change of that size would change them. Destruction is the one step
 * that needs a frame to run before its effect can be seen.
 */
#include <gmock/gmock.h>

#include "engine/core/Exceptions.h"
#include "test/engine/ui/UiTestSupport.h"
#include "ui/scrolls/LayoutRectExtensions.h"
#include "ui/scrolls/OnChildrensListChangedNotifier.h"
#include "ui/scrolls/OnLayoutRectSizeChangedNotifier.h"
#include "ui/scrolls/OnTransformParentChangedNotifier.h"
#include "ui/scrolls/TransformExtensions.h"

namespace {

using app::LayoutRectExtensions;
using app::TransformExtensions;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

class LayoutHelpersTests : public test::UiFixture {
protected:
    // A reference member has to be bound here. The UiFixture base is built before it, so
    // MakeCanvas can already be used.
    LayoutHelpersTests() : canvas(MakeCanvas("Canvas")) {}
    RectTransform& canvas;
};

TEST_F(LayoutHelpersTests, WorldCornersRunFromBottomLeftClockwise) {
    // The box is given as left, top, width and height, with top measured downwards, while world y
    // runs upwards. Its top edge is therefore 1920 - 200 = 1720 and its bottom edge 1720 - 400 =
    // 1320; x runs from 100 to 400.
    auto& box = MakeBox(canvas, "Box", {100, 200, 300, 400});
    EXPECT_THAT(LayoutRectExtensions::GetWorldCorners(box),
                testing::ElementsAre(Vector2{100, 1320}, Vector2{100, 1720}, Vector2{400, 1720}, Vector2{400, 1320}));
    EXPECT_EQ(LayoutRectExtensions::GetSizeWithCurrentAnchors(box), (Vector2{300, 400}));
}

TEST_F(LayoutHelpersTests, ChildRectanglesComeInSiblingOrderAndAPlainChildIsAnError) {
    auto& parent = MakeBox(canvas, "Parent", {0, 0, 500, 500});
    auto& first = RectTransform::Create("First", parent);
    auto& second = RectTransform::Create("Second", parent);
    EXPECT_EQ(&LayoutRectExtensions::GetChildRect(parent, 1), &second);
    EXPECT_THAT(LayoutRectExtensions::GetChildsRect(parent), testing::ElementsAre(&first, &second));
    // An object made this way has no RectTransform. It sits at index 2, after the two rectangles,
    // and one such child makes the whole listing throw instead of being skipped.
    GameObject::Create("Plain", &parent.GetGameObject());
    EXPECT_THROW(LayoutRectExtensions::GetChildRect(parent, 2), engine::InvalidCastException);
    EXPECT_THROW(LayoutRectExtensions::GetChildsRect(parent), engine::InvalidCastException);
}

TEST_F(LayoutHelpersTests, CopyingTakesThePlacementAndTheLaidOutSizeUnderTheCopiedAnchors) {
    auto& from = RectTransform::Create("From", canvas);
    from.SetAnchors({0, 0}, {1, 0.5f});
    from.SetPivot({0, 1});
    from.SetAnchoredPosition({10, -20});
    from.SetSizeDelta({-100, 50});
    // The new parent is half the canvas in both directions, so that equal size deltas would not
    // give equal sizes.
    auto& to = RectTransform::Create("To", MakeBox(canvas, "Elsewhere", {0, 0, 540, 960}));
    LayoutRectExtensions::CopySizeAndPositionTo(from, to);
    EXPECT_EQ(to.AnchorMin(), from.AnchorMin());
    EXPECT_EQ(to.AnchorMax(), from.AnchorMax());
    EXPECT_EQ(to.Pivot(), from.Pivot());
    EXPECT_EQ(to.AnchoredPosition(), from.AnchoredPosition());
    // The source is 1080 - 100 = 980 wide and 1920 * 0.5 + 50 = 1010 high. Copying the delta of
    // (-100, 50) would have given 540 - 100 = 440 by 960 * 0.5 + 50 = 530 under this parent.
    EXPECT_EQ(to.Size(), (Vector2{980, 1010})) << "the size, not the size delta, is copied";
}

// The expected position is the old one plus the change of pivot times the size, for the 200 by 100
// box the test builds.
struct PivotCase {
    Vector2 Pivot, AnchoredPosition, NewPivot, ExpectedAnchoredPosition;
};

class PivotTable : public LayoutHelpersTests, public testing::WithParamInterface<PivotCase> {};

TEST_P(PivotTable, APivotMovesWithoutMovingTheRectangle) {
    auto& rt = RectTransform::Create("Box", canvas);
    rt.SetSizeDelta({200, 100});
    rt.SetPivot(GetParam().Pivot);
    rt.SetAnchoredPosition(GetParam().AnchoredPosition);
    const Rect before = rt.WorldRect();
    // This is the way from the rectangle's lower left corner to its anchor point, so it does not
    // depend on the pivot chosen. In the second case it is (0 - 30, 100 + 40) = (-30, 140) before
    // the change, and (200 - 230, 0 + 140) gives the same after it.
    const Vector2 p = LayoutRectExtensions::GetAnchoredPositionWithPivot(rt);
    EXPECT_EQ(p, (Vector2{200 * GetParam().Pivot.X - GetParam().AnchoredPosition.X,
                          100 * GetParam().Pivot.Y - GetParam().AnchoredPosition.Y}));
    LayoutRectExtensions::SetPivotWithSamePosition(rt, GetParam().NewPivot);
    EXPECT_EQ(rt.Pivot(), GetParam().NewPivot);
    EXPECT_EQ(rt.AnchoredPosition(), GetParam().ExpectedAnchoredPosition);
    EXPECT_EQ(rt.WorldRect(), before);
}

// In the second case the pivot goes from (0, 1) to (1, 0), so x becomes 30 + 200 = 230 and y
// becomes -40 - 100 = -140. The third keeps its pivot and must not move.
INSTANTIATE_TEST_SUITE_P(Cases, PivotTable,
                         testing::Values(PivotCase{{0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50}},
                                         PivotCase{{0, 1}, {30, -40}, {1, 0}, {230, -140}},
                                         PivotCase{{0.5f, 1}, {0, -10}, {0.5f, 1}, {0, -10}}));

// The expected index is Siblings - 2, but 0 for an only child, which has nothing to stand before.
struct PrenultimateCase {
    const char* Name;
    int Siblings;
    int Moved;     // index of the object moved
    int Expected;  // its index afterwards
};

// GoogleTest finds this through the namespace of the type, so it must stay beside
// PrenultimateCase. Failures then show the case's name.
void PrintTo(const PrenultimateCase& c, std::ostream* os) { *os << c.Name; }

class PrenultimateTable : public LayoutHelpersTests, public testing::WithParamInterface<PrenultimateCase> {};

TEST_P(PrenultimateTable, AnObjectMovesJustBeforeTheLastSibling) {
    auto& parent = MakeBox(canvas, "Parent", {0, 0, 100, 100});
    std::vector<GameObject*> children;
    children.reserve(static_cast<size_t>(GetParam().Siblings));
    // Children are appended in turn, so the position in the vector is also the sibling index
    // before the move.
    for (int i = 0; i < GetParam().Siblings; ++i)
        children.push_back(&RectTransform::Create("C", parent).GetGameObject());
    TransformExtensions::SetAsPrenultimateSibling(*children[GetParam().Moved]);
    EXPECT_EQ(children[GetParam().Moved]->GetSiblingIndex(), GetParam().Expected);
}

// The last child of three goes from 2 to 1, letting the former middle one become last. The names
// use only letters and underscores, as they become part of the test names.
INSTANTIATE_TEST_SUITE_P(Cases, PrenultimateTable,
                         testing::Values(PrenultimateCase{"only_child", 1, 0, 0},
                                         PrenultimateCase{"first_of_three", 3, 0, 1},
                                         PrenultimateCase{"last_of_three", 3, 2, 1},
                                         PrenultimateCase{"last_of_two", 2, 1, 0}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(LayoutHelpersTests, ARootObjectMovesAmongTheScenesRoots) {
    GameObject& a = GameObject::Create("A");
    GameObject::Create("B");
    // Counted from the scene, because the fixture's own objects may be roots too. Moving a root
    // does not change the count, so the last index is roots - 1 and the one before it roots - 2.
    const int roots = static_cast<int>(Rt().GetScene().Roots().size());
    TransformExtensions::SetAsPrenultimateSibling(a);
    EXPECT_EQ(a.GetSiblingIndex(), roots - 2);
}

TEST_F(LayoutHelpersTests, ChildrenAreListedInOrderAndDestroyedAtTheEndOfTheFrame) {
    auto& parent = MakeBox(canvas, "Parent", {0, 0, 100, 100});
    GameObject& a = GameObject::Create("A", &parent.GetGameObject());
    GameObject& b = GameObject::Create("B", &parent.GetGameObject());
    EXPECT_THAT(TransformExtensions::GetChilds(parent.GetGameObject()), testing::ElementsAre(&a, &b));
    TransformExtensions::DestroyAllChilds(parent.GetGameObject());
    // Destroying is put off, so both children still count until the frame has run. Code that
    // refills the parent in the same frame must allow for the old ones.
    EXPECT_EQ(parent.GetGameObject().ChildCount(), 2u);
    Step();
    EXPECT_EQ(parent.GetGameObject().ChildCount(), 0u);
}

// ---- notifiers -----------------------------------------------------------------------------

TEST_F(LayoutHelpersTests, TheNotifiersRaiseTheirEventForTheirNotificationOnly) {
    auto& box = MakeBox(canvas, "Box", {0, 0, 100, 100});
    auto& other = MakeBox(canvas, "Other", {0, 0, 100, 100});
    // Counting starts after both boxes are made, so the changes of their setup are not included.
    int sized = 0, moved = 0, children = 0;
    box.GetGameObject().AddComponent<app::OnLayoutRectSizeChangedNotifier>().OnSizeChanged.Subscribe([&] { ++sized; });
    box.GetGameObject().AddComponent<app::OnTransformParentChangedNotifier>().OnParentChanged.Subscribe(
        [&] { ++moved; });
    box.GetGameObject().AddComponent<app::OnChildrensListChangedNotifier>().OnChildrensListChanged.Subscribe(
        [&] { ++children; });

    // A move without a change of size must leave `sized` at 0; the next line, which widens the box
    // from 100 to 150, raises it to 1.
    box.SetAnchoredPosition({5, 5});
    box.SetSizeDelta({150, 100});
    GameObject& child = GameObject::Create("Child", &box.GetGameObject());
    // Changes the list of children of `box` but not its own parent, so `children` goes up and
    // `moved` does not.
    child.SetParent(&other.GetGameObject());
    // Raises `moved` once. The box keeps its local placement and its size, so `sized` must stay at
    // 1.
    box.SetParent(&other, engine::ParentPlacement::KeepLocal);
    EXPECT_EQ(sized, 1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(children, 2) << "added, then moved away";
}

}  // namespace

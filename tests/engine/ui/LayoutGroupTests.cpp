/*
 * Checks the sizes and positions that layout groups and size fitters give their children, and how
 * little work a small edit causes. The tests build a group under a canvas, add children with set
 * preferred sizes, run a frame and read the rectangles back relative to the group's top-left
 * corner. Tables cover the horizontal settings, the aspect modes and the incremental edits. The
 * incremental part compares counters kept by the layout rebuilder, which are reset once the
 * initial layout is done.
 */
#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "test/engine/ui/UiTestSupport.h"

namespace {

using engine::LayoutElement;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Children are laid out in the order of these calls, so the first one is index 0 for Placed.
// Returning the element lets a caller go on to its transform, as the horizontal test does to set
// the child's own size.
LayoutElement& AddChild(engine::HorizontalOrVerticalLayoutGroup& group, Vector2 preferred = {0, 10},
                        Vector2 min = {-1, -1}) {
    auto& rt = RectTransform::Create("Child", group.GetRectTransform());
    auto& element = rt.GetGameObject().AddComponent<LayoutElement>();
    element.SetPreferredWidth(preferred.X);
    element.SetPreferredHeight(preferred.Y);
    element.SetMinWidth(min.X);
    element.SetMinHeight(min.Y);
    return element;
}

class LayoutGroupTests : public test::UiFixture {
protected:
    // A group object of the given size in the middle of a canvas.
    template <typename Group>
    Group& MakeGroup(Vector2 size) {
        // Makes a canvas of its own on each call, so a test needs to call this only once.
        auto& canvas = MakeCanvas("Canvas");
        auto& rt = RectTransform::Create("Group", canvas);
        rt.SetSizeDelta(size);
        return rt.GetGameObject().AddComponent<Group>();
    }

    // A child's rectangle relative to the group's top-left corner, y down: the numbers a
    // designer reads off the screen.
    static engine::ScreenRect Placed(const engine::HorizontalOrVerticalLayoutGroup& group, size_t index) {
        const RectTransform& parent = group.GetRectTransform();
        const Rect r = parent.GetChild(index).RectInParentSpace();
        const Rect p = parent.GetRect();
        // Flips y by measuring from the top edges: if the group's rectangle runs from -500 to 500
        // and the child's top is at 470, the result is 500 - 470 = 30.
        return {r.X - p.X, p.YMax() - r.YMax(), r.Width, r.Height};
    }
};

TEST_F(LayoutGroupTests, AVerticalGroupStacksItsChildrenInsideThePaddingWithSpacing) {
    auto& group = MakeGroup<engine::VerticalLayoutGroup>({600, 1000});
    // The order is left, right, top, bottom. The inner width is thus 600 - 10 - 20 = 570, and the
    // first child starts at (10, 30).
    group.SetPadding({10, 20, 30, 40});
    group.SetSpacing(5);
    // Otherwise the unused part of the 1000 would be shared among the children, and their heights
    // would no longer be the preferred ones.
    group.SetChildForceExpandHeight(false);
    AddChild(group, {100, 100});
    AddChild(group, {100, 50});
    AddChild(group, {100, 70});
    Step();

    EXPECT_EQ(Placed(group, 0), (engine::ScreenRect{10, 30, 570, 100})) << "forced to the inner width";
    // 30 + 100 + 5 = 135; the next child follows at 135 + 50 + 5 = 190.
    EXPECT_EQ(Placed(group, 1), (engine::ScreenRect{10, 135, 570, 50}));
    EXPECT_EQ(Placed(group, 2), (engine::ScreenRect{10, 190, 570, 70}));
    // Along the stacking direction the children and spacings add up; across it, the width in the
    // next check counts the children's 100 only once. Neither depends on the group's actual size
    // of 600 by 1000.
    EXPECT_EQ(group.PreferredHeight(), 30 + 100 + 5 + 50 + 5 + 70 + 40);
    EXPECT_EQ(group.PreferredWidth(), 10 + 100 + 20);
}

// Three columns in 340 (padding 10 each side, spacing 10): cells 100 wide. Rows are as tall
// as their tallest child, and a child appended or grown later moves the rows below it.
TEST_F(LayoutGroupTests, AVerticalGroupWithColumnsFlowsItsChildrenIntoRows) {
    auto& group = MakeGroup<engine::VerticalLayoutGroup>({340, 1000});
    group.SetPadding({10, 10, 20, 0});
    group.SetSpacing(10);
    group.SetChildForceExpandHeight(false);
    group.SetColumns(3);
    // The first three form a row as high as its tallest child, 150, so the fourth starts at 20 +
    // 150 + 10 = 180.
    for (float height : {100.0f, 150.0f, 100.0f, 50.0f, 50.0f}) AddChild(group, {0, height});
    Step();
    const float cell = 100;
    EXPECT_EQ(Placed(group, 0), (engine::ScreenRect{10, 20, cell, 100}));
    EXPECT_EQ(Placed(group, 1), (engine::ScreenRect{10 + cell + 10, 20, cell, 150}));
    EXPECT_EQ(Placed(group, 2), (engine::ScreenRect{10 + 2 * (cell + 10), 20, cell, 100}));
    EXPECT_EQ(Placed(group, 3), (engine::ScreenRect{10, 180, cell, 50})) << "below the row's tallest";
    EXPECT_EQ(Placed(group, 4).Y, 180);
    EXPECT_EQ(group.PreferredHeight(), 20 + 150 + 10 + 50);

    AddChild(group, {0, 80});  // completes the second row
    AddChild(group, {0, 40});  // starts a third
    Step();
    // The new child raises the second row from 50 to 80, which puts the third at 180 + 80 + 10 =
    // 270.
    EXPECT_EQ(Placed(group, 5), (engine::ScreenRect{10 + 2 * (cell + 10), 180, cell, 80}));
    EXPECT_EQ(Placed(group, 6), (engine::ScreenRect{10, 270, cell, 40}));
    EXPECT_EQ(group.PreferredHeight(), 20 + 150 + 10 + 80 + 10 + 40);

    // The first row now takes 200 in place of 150, so both rows below move down by 50.
    group.GetRectTransform().GetChild(0).GetGameObject().GetComponent<LayoutElement>()->SetPreferredHeight(200);
    Step();
    EXPECT_EQ(Placed(group, 3).Y, 230) << "a grown child moves the rows below";
    EXPECT_EQ(Placed(group, 6).Y, 320);

    // Culling finds whole rows: a clip over the second row only.
    size_t first = 0, end = 0;
    const Rect p = group.GetRectTransform().GetRect();
    // The clip is in the group's own space, where y runs up and a rectangle's Y is its lower edge.
    // It covers 240 to 300 from the top, inside the second row (230 to 310) and clear of the
    // others. The result is half-open: children 3, 4 and 5.
    ASSERT_TRUE(group.FindChildrenInside({p.X, p.YMax() - 300, p.Width, 60}, first, end));
    EXPECT_EQ(first, 3u);
    EXPECT_EQ(end, 6u);

    group.SetColumns(1);
    Step();
    // The child takes the full inner width, 340 - 20 = 320, and follows the first child, now 200
    // high: 20 + 200 + 10 = 230.
    EXPECT_EQ(Placed(group, 1), (engine::ScreenRect{10, 230, 320, 150})) << "one a row again";
}

// X and Width hold one number per child, and the test reads two of each, so both lists need at
// least two entries.
struct HorizontalCase {
    const char* Name;
    bool ControlWidth, ForceExpandWidth;
    engine::TextAnchor Alignment;
    float GroupWidth;
    std::vector<float> X, Width;  // per child, from the group's left edge
};

void PrintTo(const HorizontalCase& c, std::ostream* os) { *os << c.Name; }

class HorizontalTable : public LayoutGroupTests, public testing::WithParamInterface<HorizontalCase> {};

// Two children asking for 100 and 200 (minimum 50 each), own sizes 50 and 60; padding 10 at
// both sides, spacing 10.
TEST_P(HorizontalTable, ChildSizesAndPositionsFollowTheGroupSettings) {
    const HorizontalCase& c = GetParam();
    auto& group = MakeGroup<engine::HorizontalLayoutGroup>({c.GroupWidth, 300});
    group.SetPadding({10, 10, 0, 0});
    group.SetSpacing(10);
    group.SetChildControlWidth(c.ControlWidth);
    group.SetChildForceExpandWidth(c.ForceExpandWidth);
    group.SetChildAlignment(c.Alignment);
    // The size delta matters only while the group does not control the width; then 50 and 60 count
    // in place of the preferred 100 and 200.
    AddChild(group, {100, 40}, {50, -1}).GetRectTransform().SetSizeDelta({50, 40});
    AddChild(group, {200, 40}, {50, -1}).GetRectTransform().SetSizeDelta({60, 40});
    // In a group of 1000, padding and spacing leave 970, and the children ask for 300. The surplus
    // of 670 goes half before them when centred (10 + 335 = 345), wholly before them when right
    // aligned (680), or 335 to each child when expanded (435 and 535).
    Step();

    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(Placed(group, i).X, c.X[i]) << "child " << i;
        EXPECT_FLOAT_EQ(Placed(group, i).Width, c.Width[i]) << "child " << i;
    }
}

// In the short case 170 is left for the children. Their minimums take 100, and the other 70 covers
// 0.35 of the 200 missing to the preferred sizes: 50 + 0.35 * 50 = 67.5 and 50 + 0.35 * 150 =
// 102.5. In expanded cells with own sizes, the surplus of 860 makes the first cell 50 + 430 = 480
// wide, so the second starts at 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, HorizontalTable,
    testing::Values(
        HorizontalCase{
            "preferred_sizes_from_the_left", true, false, engine::TextAnchor::UpperLeft, 1000, {10, 120}, {100, 200}},
        HorizontalCase{
            "centred_in_the_surplus", true, false, engine::TextAnchor::UpperCenter, 1000, {345, 455}, {100, 200}},
        HorizontalCase{"right_aligned", true, false, engine::TextAnchor::MiddleRight, 1000, {680, 790}, {100, 200}},
        HorizontalCase{
            "surplus_shared_by_force_expand", true, true, engine::TextAnchor::UpperLeft, 1000, {10, 455}, {435, 535}},
        HorizontalCase{"own_sizes_kept", false, false, engine::TextAnchor::UpperLeft, 1000, {10, 70}, {50, 60}},
        HorizontalCase{
            "own_sizes_in_expanded_cells", false, true, engine::TextAnchor::UpperLeft, 1000, {10, 500}, {50, 60}},
        HorizontalCase{"short_of_space_between_min_and_preferred",
                       true,
                       false,
                       engine::TextAnchor::UpperLeft,
                       200,
                       {10, 87.5f},
                       {67.5f, 102.5f}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(LayoutGroupTests, AContentSizeFitterGrowsTheContentDownwardsAsChildrenArrive) {
    auto& group = MakeGroup<engine::VerticalLayoutGroup>({600, 10});
    auto& content = group.GetRectTransform();
    // The pivot is the point that stays put when the size changes. At the top edge it makes the
    // content grow downwards; in the middle, the top would move up with each new child.
    content.SetPivot({0.5f, 1});
    content.GetGameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    group.SetSpacing(10);
    AddChild(group, {0, 100});
    Step();
    const float top = content.WorldRect().YMax();
    EXPECT_EQ(content.Size().Y, 100);

    AddChild(group, {0, 50});
    Step();
    // 100 + 10 + 50 = 160, with the second child 110 below the top.
    EXPECT_EQ(content.Size().Y, 160);
    EXPECT_EQ(content.WorldRect().YMax(), top);
    EXPECT_EQ(Placed(group, 1).Y, 110);
}

TEST_F(LayoutGroupTests, ForceRebuildLayoutImmediateLaysOutWithoutWaitingForTheFrame) {
    auto& group = MakeGroup<engine::VerticalLayoutGroup>({600, 1000});
    group.SetChildForceExpandHeight(false);
    AddChild(group, {0, 100});
    AddChild(group, {0, 100});
    // No Step follows, so the position checked next comes from this call alone. The last check
    // makes sure that nothing is left queued for the frame to do again.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group.GetRectTransform());
    EXPECT_EQ(Placed(group, 1).Y, 100);
    EXPECT_FALSE(engine::LayoutRebuilder::HasPendingWork());
}

TEST_F(LayoutGroupTests, NestedGroupsPassAGrandchildsChangeUpAndBackDown) {
    auto& list = MakeGroup<engine::VerticalLayoutGroup>({600, 1000});
    list.SetChildForceExpandHeight(false);
    for (int i = 0; i < 3; ++i) {
        auto& row = RectTransform::Create("Row", list.GetRectTransform());
        auto& rowGroup = row.GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
        // Only height is of interest here: each row takes its height from its cell and passes it
        // on to the list.
        rowGroup.SetChildForceExpandHeight(false);
        auto& cell = RectTransform::Create("Cell", row);
        cell.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(100);
    }
    Step();
    auto& cell = list.GetRectTransform().GetChild(1).GetChild(0);
    cell.GetGameObject().GetComponent<LayoutElement>()->SetPreferredHeight(250);
    Step();
    EXPECT_EQ(Placed(list, 1).Height, 250);
    // 100 for the first row and 250 for the grown one, with no spacing set. The cell's own size is
    // checked as well, since the new height has to come back down to it through the row.
    EXPECT_EQ(Placed(list, 2).Y, 350);
    EXPECT_EQ(cell.Size().Y, 250);
}

struct AspectCase {
    const char* Name;
    engine::AspectRatioFitter::AspectMode Mode;
    Vector2 Start, Expected;
};

void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.Name; }

class AspectTable : public LayoutGroupTests, public testing::WithParamInterface<AspectCase> {};

// A ratio of 2 inside a root canvas of 1080 x 1920.
TEST_P(AspectTable, TheFitterKeepsTheRatioTheWayItsModeSays) {
    auto& canvas = MakeCanvas("Canvas");
    auto& rt = RectTransform::Create("Picture", canvas);
    rt.SetSizeDelta(GetParam().Start);
    auto& fitter = rt.GetGameObject().AddComponent<engine::AspectRatioFitter>();
    fitter.SetAspectRatio(2);
    fitter.SetMode(GetParam().Mode);
    Step();
    EXPECT_EQ(rt.Size(), GetParam().Expected);
    EXPECT_EQ(rt.WorldRect().Center(), (Vector2{540, 960})) << "centred where it was";
}

// With a ratio of width to height of 2, a width of 600 gives a height of 300, and a height of 100
// gives a width of 200. Fitting uses the canvas width, 1080 by 540; enveloping uses its height,
// 3840 by 1920, and so overlaps at the sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, AspectTable,
    testing::Values(
        AspectCase{"width_controls_height",
                   engine::AspectRatioFitter::AspectMode::WidthControlsHeight,
                   {600, 100},
                   {600, 300}},
        AspectCase{"height_controls_width",
                   engine::AspectRatioFitter::AspectMode::HeightControlsWidth,
                   {100, 100},
                   {200, 100}},
        AspectCase{"fit_in_parent", engine::AspectRatioFitter::AspectMode::FitInParent, {100, 100}, {1080, 540}},
        AspectCase{"envelope_parent", engine::AspectRatioFitter::AspectMode::EnvelopeParent, {100, 100}, {3840, 1920}}),
    [](const auto& test) { return std::string(test.param.Name); });

// ---- incremental layout --------------------------------------------------------------------

class IncrementalLayoutTests : public LayoutGroupTests {
protected:
    static constexpr int Rows = 1000;

    IncrementalLayoutTests() {
        auto& group = MakeGroup<engine::VerticalLayoutGroup>({600, 10});
        _group = &group;
        group.SetChildForceExpandHeight(false);
        group.GetRectTransform().SetPivot({0.5f, 1});
        group.GetGameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < Rows; ++i) AddChild(group, {0, 10});
        // Does the first full layout, so that a test's own frame contains only the work caused by
        // its edit.
        Step();
        // The counters are shared and keep counting between frames, so without this reset the
        // thousand rows laid out above would be included.
        engine::LayoutRebuilder::Statistics() = {};
    }

    engine::VerticalLayoutGroup& Group() { return *_group; }

private:
    engine::VerticalLayoutGroup* _group = nullptr;
};

// Measured is the expected number of children asked for their size, and Arranged the number of
// rectangles placed, both for the single frame after Edit.
struct EditCase {
    const char* Name;
    std::function<void(engine::VerticalLayoutGroup&)> Edit;
    uint64_t Measured, Arranged;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.Name; }

class IncrementalTable : public IncrementalLayoutTests, public testing::WithParamInterface<EditCase> {};

TEST_P(IncrementalTable, AFrameLaysOutOnlyWhatTheEditChanged) {
    GetParam().Edit(Group());
    Step();
    const auto& stats = engine::LayoutRebuilder::Statistics();
    EXPECT_EQ(stats.ChildrenMeasured, GetParam().Measured);
    EXPECT_EQ(stats.RectsArranged, GetParam().Arranged);
}

// The index is the current sibling position, and the child must carry a LayoutElement, as those
// made by AddChild do.
LayoutElement& Element(engine::VerticalLayoutGroup& g, size_t i) {
    return *g.GetRectTransform().GetChild(i).GetGameObject().GetComponent<LayoutElement>();
}

// When row 500 grows, it alone is measured, but it and the 499 rows after it are placed again, 500
// in total. An appended row disturbs none of the earlier ones. Moving the last row to the front,
// or changing the spacing, costs a full pass over the thousand rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncrementalTable,
    testing::Values(
        EditCase{"nothing_changed", [](auto&) {}, 0, 0},
        EditCase{"one_row_appended", [](auto& g) { AddChild(g); }, 1, 1},
        EditCase{"a_row_in_the_middle_grows", [](auto& g) { Element(g, 500).SetPreferredHeight(20); }, 1, 500},
        EditCase{"the_last_row_moves_first",
                 [](auto& g) { g.GetRectTransform().GetChild(999).GetGameObject().SetAsFirstSibling(); }, 1000, 1000},
        EditCase{"the_spacing_changes", [](auto& g) { g.SetSpacing(3); }, 1000, 1000}),
    [](const auto& test) { return std::string(test.param.Name); });

}  // namespace

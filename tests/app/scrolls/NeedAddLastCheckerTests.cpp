#include <gmock/gmock.h>

#include "test/app/scrolls/ScrollListFixture.h"
#include "ui/scrolls/NeedAddLastChecker.h"

namespace {

using app::NeedAddLastChecker;
using test::ListAxis;

class NeedAddLastCheckerTests : public test::ScrollListFixture {
protected:
    // Five 300-pixel items: the last one's near edge starts 1200 pixels into the list, 200
    // pixels past the window's end edge.
    NeedAddLastChecker& MakeFilledList(ListAxis listAxis, bool scrollsBothAxes = false) {
        MakeList(listAxis, 0, scrollsBothAxes);
        for (int i = 0; i < 5; ++i) MakeItem("Item " + std::to_string(i), 300, content);
        return Watch();
    }

    NeedAddLastChecker& Watch() {
        auto& checker = window->GetGameObject().AddComponent<NeedAddLastChecker>();
        checker.NeedAddLast.Subscribe([this] { ++raised; });
        Step();
        raised = 0;
        return checker;
    }

    int raised = 0;
};

struct EdgeCase {
    const char* Name;
    ListAxis Axis;
    bool ScrollsBothAxes;
    float Scrolled;  // pixels towards the end; 200 puts the last item's near edge on the window's edge
    int Raised;      // in one frame
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.Name; }

class EdgeTable : public NeedAddLastCheckerTests, public testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTable, TheLastItemCountsAsInViewOnlyOncePastTheWindowsEdge) {
    MakeFilledList(GetParam().Axis, GetParam().ScrollsBothAxes);
    Place(GetParam().Scrolled);
    Step();
    EXPECT_EQ(raised, GetParam().Raised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeTable,
    testing::Values(EdgeCase{"vertical_one_pixel_short", ListAxis::Vertical, false, 199, 0},
                    EdgeCase{"vertical_on_the_edge", ListAxis::Vertical, false, 200, 0},
                    EdgeCase{"vertical_one_pixel_inside", ListAxis::Vertical, false, 201, 1},
                    EdgeCase{"horizontal_on_the_edge", ListAxis::Horizontal, false, 200, 0},
                    EdgeCase{"horizontal_one_pixel_inside", ListAxis::Horizontal, false, 201, 1},
                    // A row lies inside the window vertically, so only the horizontal test says no.
                    EdgeCase{"both_axes_test_horizontally", ListAxis::Horizontal, true, 200, 0},
                    EdgeCase{"both_axes_inside", ListAxis::Horizontal, true, 201, 1}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(NeedAddLastCheckerTests, AnEmptyListAsksEveryFrameUntilItHasAnItem) {
    MakeList(ListAxis::Vertical);
    Watch();
    Step(3);
    EXPECT_EQ(raised, 3);
    // An item far past the end: the list is no longer empty and the item is not in view.
    MakeItem("Item 0", 300, content).GetGameObject().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    content->GetChild(0).SetAnchoredPosition({0, -5000});
    Step(2);
    EXPECT_EQ(raised, 3);
}

TEST_F(NeedAddLastCheckerTests, AppendingOneItemPerEventFillsTheWindowOneItemAFrame) {
    MakeList(ListAxis::Vertical);
    auto& checker = window->GetGameObject().AddComponent<NeedAddLastChecker>();
    int made = 0;
    checker.NeedAddLast.Subscribe([&] { MakeItem("Item " + std::to_string(made++), 300, content); });
    std::vector<size_t> counts;
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        counts.push_back(content->ChildCount());
    }
    // The fourth item reaches past the window's bottom edge; the fifth starts below it.
    EXPECT_THAT(counts, testing::ElementsAre(1, 2, 3, 4, 5, 5));
}

TEST_F(NeedAddLastCheckerTests, AScrollViewThatScrollsNeitherWayNeverAsks) {
    auto& scroll = MakeList(ListAxis::Vertical);
    scroll.SetVertical(false);
    auto& checker = Watch();
    Step(2);
    EXPECT_EQ(checker.Checker(), nullptr);
    EXPECT_EQ(raised, 0);
}

}  // namespace

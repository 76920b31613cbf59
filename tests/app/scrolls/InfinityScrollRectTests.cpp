/*
 * Checks a looping row of items: when scrolling opens a gap at one end of the window, the item at
 * the other end is moved there. The start padding changes by that item's length at the same time,
 * so the other items keep their places. Each test builds the row, moves the content with Place,
 * steps a frame, then reads the order, padding and left edges.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "test/app/scrolls/ScrollListFixture.h"
#include "ui/scrolls/InfinityScrollRect.h"
#include "ui/scrolls/LayoutRectExtensions.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace {

using app::InfinityScrollRect;
using app::LayoutRectExtensions;
using test::ListAxis;

class InfinityScrollRectTests : public test::ScrollListFixture {
protected:
    void MakeLoop(int items, float length) {
        MakeList<app::ScrollRectWithEvents>(ListAxis::Horizontal);
        for (int i = 0; i < items; ++i) MakeItem("Item " + std::to_string(i), length, content);
        window->GetGameObject().AddComponent<InfinityScrollRect>(true);
        Step(2);
    }

    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < content->ChildCount(); ++i) names.push_back(ChildName(i));
        return names;
    }
    float LeftOf(const std::string& name) const {
        return LayoutRectExtensions::GetWorldCorners(
                   *engine::RectTransform::Find(*content->GetGameObject().Find(name)))[0]
            .X;
    }
};

struct GapCase {
    const char* Name;
    float Scrolled;  // pixels to the left; negative to the right
    std::vector<std::string> Order;
    int Padding;
    float Item0Left, Item4Left;  // world x after the move
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.Name; }

class GapTable : public InfinityScrollRectTests, public testing::WithParamInterface<GapCase> {};

// Five 300-pixel items in a 1000-pixel window.
TEST_P(GapTable, AGapAtOneEndIsFilledWithTheItemFromTheOtherEndWithoutMovingTheRest) {
    MakeLoop(5, 300);
    Place(GetParam().Scrolled);
    Step();
    EXPECT_EQ(Order(), GetParam().Order);
    EXPECT_EQ(StartPadding(), GetParam().Padding);
    EXPECT_EQ(LeftOf("Item 0"), GetParam().Item0Left);
    EXPECT_EQ(LeftOf("Item 4"), GetParam().Item4Left);
}

// At -100 item 0 starts at 100, so item 4 goes in front of it at 100 - 300 = -200 with a padding
// of -300. At 600 the row ends at 1500 - 600 = 900, so item 0 goes there and a padding of 300
// fills its old place.
INSTANTIATE_TEST_SUITE_P(
    Cases, GapTable,
    testing::Values(
        GapCase{"gap_at_the_left", -100, {"Item 4", "Item 0", "Item 1", "Item 2", "Item 3"}, -300, 100, -200},
        GapCase{"gap_at_the_right", 600, {"Item 1", "Item 2", "Item 3", "Item 4", "Item 0"}, 300, 900, 600},
        GapCase{"no_gap", 300, {"Item 0", "Item 1", "Item 2", "Item 3", "Item 4"}, 0, -300, 900}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(InfinityScrollRectTests, ItemsNarrowerThanTheWindowMoveOneItemPerScrollEventAndNeverCloseTheGap) {
    MakeLoop(3, 200);
    std::vector<int> paddings{StartPadding()};
    for (int frame = 1; frame <= 4; ++frame) {
        Place(-10.0f * frame);
        Step();
        paddings.push_back(StartPadding());
    }
    // Three items cover 600 of 1000 pixels, so a gap always remains. The absolute value accepts a
    // move to either end, but just one item's 200 pixels per event.
    for (size_t i = 1; i < paddings.size(); ++i) EXPECT_EQ(std::abs(paddings[i] - paddings[i - 1]), 200) << i;
}

}  // namespace

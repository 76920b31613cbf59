/*
 * Checks a list that makes items as they come into view and drops them once they are far outside
 * it. NumberedList supplies the items through the add and remove hooks, while the base class
 * decides when to call them as frames pass. The tests move the content, step the frames, and
 * compare the item numbers left, the padding at the start and the corners of items. The padding
 * stands in for the items removed at the start, so it has to match them or the remaining items
 * would jump.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/core/Exceptions.h"
#include "test/app/scrolls/ScrollListFixture.h"
#include "ui/scrolls/DynamicScrollRect.h"
#include "ui/scrolls/LayoutRectExtensions.h"

namespace {

using app::LayoutRectExtensions;
using engine::RectTransform;
using test::ListAxis;

// Items 0..Count-1 of `Length` pixels, made when they come into view and destroyed when they go
// far out of it; [_first, _last) are the ones shown.
class NumberedList : public app::DynamicScrollRect {
public:
    NumberedList(int count, float length, float modifier) : DynamicScrollRect(modifier), Count(count), Length(length) {}

    // These two tell the base class whether numbers remain beyond either end of the shown range;
    // with 40 items and [0, 40) shown, both are false.
    bool IsElementsToAddFirstExists() const override { return _first > 0; }
    bool IsElementsToAddLastExists() const override { return _last < Count; }

    // Removing from the end brings _last down to _first, not to 0: with [5, 10) shown, five
    // removals leave both at 5. Both are therefore set to 0 before the base state is restored, so
    // that the refill starts with item 0.
    void Clear() {
        while (Content().ChildCount() > 0) RemoveLast();
        _first = _last = 0;
        ToBaseState();
    }

    const int Count;
    const float Length;

protected:
    // _first is an item already shown, so it is lowered before use; _last is one past the shown
    // items, so it is used and then raised. With [2, 6) shown, AddFirst makes item 1 and AddLast
    // makes item 6.
    void AddFirst() override { DynamicScroll()->AddToScrollFirst(MakeItem(--_first)); }
    void AddLast() override { DynamicScroll()->AddToScrollLast(MakeItem(_last++)); }
    void RemoveFirst() override {
        // The item is looked up before it leaves the scroll, while its sibling index is still
        // known, and is destroyed here afterwards.
        engine::GameObject& item = Content().GetGameObject().GetChild(0);
        DynamicScroll()->RemoveFromScrollFirst();
        engine::GameObject::Destroy(item);
        ++_first;
    }
    void RemoveLast() override {
        // Needs at least one item in the content; Clear checks the count before each call.
        engine::GameObject& item = Content().GetGameObject().GetChild(Content().ChildCount() - 1);
        DynamicScroll()->RemoveFromScrollLast();
        engine::GameObject::Destroy(item);
        --_last;
    }

private:
    RectTransform& Content() const { return *DynamicScroll()->ScrollRect()->Content(); }
    RectTransform& MakeItem(int number) const {
        auto& item = RectTransform::Create("Item " + std::to_string(number));
        // A view that scrolls both ways counts as horizontal here. The size delta across the
        // scrolling axis stays 0.
        const bool vertical = DynamicScroll()->ScrollRect()->Vertical() && !DynamicScroll()->ScrollRect()->Horizontal();
        item.SetSizeDelta(vertical ? engine::Vector2{0, Length} : engine::Vector2{Length, 0});
        return item;
    }

    int _first = 0, _last = 0;
};

class DynamicScrollRectTests : public test::ScrollListFixture {
protected:
    // MakeList has to run first, since the component is added to the window.
    NumberedList& MakeNumberedList(ListAxis listAxis, float length = 300, float spacing = 0, float modifier = 1,
                                   int count = 40) {
        MakeList(listAxis, spacing);
        return window->GetGameObject().AddComponent<NumberedList>(count, length, modifier);
    }

    // Scrolls like a finger would, at most 50 pixels a frame, then lets the list settle.
    void ScrollTo(float offset) {
        float at = Placed();
        while (at != offset) {
            // The last move assigns the target itself, so the loop's exact float comparison comes
            // true. From 0 to 1301 takes 26 moves of 50 and one of 1. Small moves matter because
            // the list adds one item a frame.
            at = std::fabs(offset - at) <= 50 ? offset : at + (offset > at ? 50.0f : -50.0f);
            Place(at);
            Step();
        }
        Step(3);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_EQ(Placed(), offset) << "the clamped scroll view kept the content back";
    }

    // The numbers of the items shown, in sibling order.
    std::vector<int> Shown() const {
        std::vector<int> numbers;
        // Skips the five characters of "Item " and reads the number after them.
        for (size_t i = 0; i < content->ChildCount(); ++i) numbers.push_back(std::stoi(ChildName(i).substr(5)));
        return numbers;
    }
    // Includes `last`, unlike the half-open range the list keeps.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> numbers;
        for (int n = first; n <= last; ++n) numbers.push_back(n);
        return numbers;
    }
};

// In the 1000-pixel window item 3 starts at 930, still in view, so item 4 is added; it starts at
// 1240, out of view, and growth stops. The sixth frame shows that the count holds.
TEST_F(DynamicScrollRectTests, AnEmptyListGrowsOneItemAFrameUntilItsEndIsOutOfView) {
    MakeNumberedList(ListAxis::Vertical, 300, 10);
    std::vector<size_t> counts;
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        counts.push_back(content->ChildCount());
    }
    EXPECT_THAT(counts, testing::ElementsAre(1, 2, 3, 4, 5, 5));
    EXPECT_EQ(ContentLength(), 5 * 310.0f) << "each item adds its length and the spacing";
    EXPECT_EQ(window->GetGameObject().GetComponent<engine::ScrollRect>()->Movement(),
              engine::ScrollRect::MovementType::Clamped);
}

struct RemovalCase {
    const char* Name;
    ListAxis Axis;
    float Modifier;
    float Scrolled;
    int FirstShown;
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.Name; }

class RemovalTable : public DynamicScrollRectTests, public testing::WithParamInterface<RemovalCase> {};

// With 300-pixel items, item 0's far edge lies (scrolled - 300) beyond the window's start edge.
TEST_P(RemovalTable, AnItemGoesOnlyOnceItsFarEdgeIsStrictlyMoreThanTheDeltaOutside) {
    MakeNumberedList(GetParam().Axis, 300, 0, GetParam().Modifier);
    Step(6);
    ScrollTo(GetParam().Scrolled);
    EXPECT_EQ(Shown().front(), GetParam().FirstShown);
}

// The modifier is the share of the 1000-pixel window an item may lie outside. At 1300 item 0's far
// edge is 1000 out, which equals the limit, so it stays; at 1301 it goes. With 0.5 the limit is
// 500, reached at 800.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalTable,
    testing::Values(RemovalCase{"vertical_one_window_away_stays", ListAxis::Vertical, 1, 1300, 0},
                    RemovalCase{"vertical_a_pixel_further_goes", ListAxis::Vertical, 1, 1301, 1},
                    RemovalCase{"horizontal_one_window_away_stays", ListAxis::Horizontal, 1, 1300, 0},
                    RemovalCase{"horizontal_a_pixel_further_goes", ListAxis::Horizontal, 1, 1301, 1},
                    RemovalCase{"half_a_window_modifier", ListAxis::Vertical, 0.5f, 801, 1},
                    RemovalCase{"half_a_window_modifier_stays", ListAxis::Vertical, 0.5f, 800, 0}),
    [](const auto& test) { return std::string(test.param.Name); });

class RoundTripTable : public DynamicScrollRectTests, public testing::WithParamInterface<ListAxis> {};

// Lengths with fractions: the room an item leaves at the start is rounded up to whole pixels,
// and the same rounded amount is taken back when it returns.
TEST_P(RoundTripTable, ScrollingAwayAndBackRestoresThePaddingAndTheFirstItemsPlace) {
    MakeNumberedList(GetParam(), 300.4f, 10.3f);
    Step(6);
    const auto startCorners = LayoutRectExtensions::GetWorldCorners(content->GetChild(0));

    ScrollTo(3000);
    const std::vector<int> away = Shown();
    ASSERT_GT(away.front(), 0);
    EXPECT_EQ(away, Range(away.front(), away.back())) << "no gaps, no doubles";
    // Each removed item leaves ceil(310.7) = 311 pixels, so six of them leave 1866 and not 1864.2.
    // The ASSERT on away.front() keeps this from passing as 0 == 0.
    EXPECT_EQ(StartPadding(), away.front() * static_cast<int>(std::ceil(300.4f + 10.3f)));

    ScrollTo(0);
    const std::vector<int> back = Shown();
    EXPECT_EQ(back, Range(0, back.back()));
    EXPECT_LT(back.back(), away.back()) << "the items far below were removed on the way back";
    EXPECT_EQ(StartPadding(), 0);
    const auto corners = LayoutRectExtensions::GetWorldCorners(content->GetChild(0));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].X, startCorners[i].X, 1e-3) << "corner " << i;
        EXPECT_NEAR(corners[i].Y, startCorners[i].Y, 1e-3) << "corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, RoundTripTable, testing::Values(ListAxis::Vertical, ListAxis::Horizontal),
                         [](const auto& test) { return std::string(test::Name(test.param)); });

TEST_F(DynamicScrollRectTests, ItemsRemovedAtTheStartLeaveTheOthersWhereTheyWereToAPixel) {
    MakeNumberedList(ListAxis::Vertical, 300.4f, 10.3f);
    Step(6);
    ScrollTo(1500);
    // At 1500 item 0 alone is more than a window outside, so child 1 is item 2. At 1700 item 1
    // goes as well and item 2 becomes child 0. Corner 1 is read for its top.
    const int first = Shown().front();
    const float secondTop = LayoutRectExtensions::GetWorldCorners(content->GetChild(1))[1].Y;
    ScrollTo(1700);  // one more item goes at the start
    ASSERT_EQ(Shown().front(), first + 1);
    const float sameItemTop = LayoutRectExtensions::GetWorldCorners(content->GetChild(0))[1].Y;
    // The 200 pixels scrolled are taken off; the tolerance covers the rounding up of 310.7 to 311.
    EXPECT_NEAR(sameItemTop - 200, secondTop, 1.0f) << "it moved only with the content";
}

TEST_F(DynamicScrollRectTests, AClearedListReturnedToItsBaseStateRefillsFromTheTop) {
    auto& list = MakeNumberedList(ListAxis::Vertical);
    Step(6);
    ScrollTo(2000);
    ASSERT_GT(StartPadding(), 0);
    list.Clear();
    Place(0);
    EXPECT_EQ(StartPadding(), 0);
    EXPECT_EQ(ContentLength(), 0);
    Step(6);
    EXPECT_EQ(Shown(), Range(0, 4));
    EXPECT_EQ(LayoutRectExtensions::GetWorldCorners(content->GetChild(0))[1].Y, 1920);
}

TEST_F(DynamicScrollRectTests, AContentWithoutTheAxissLayoutGroupIsAnErrorNamingTheFix) {
    MakeList(ListAxis::Vertical);
    // The Step lets the layout group's removal take effect before the list is added and looks for
    // it.
    engine::Component::Destroy(*group);
    Step();
    window->GetGameObject().AddComponent<NumberedList>(5, 300, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "needs a VerticalLayoutGroup"));
    Step(2);  // and the list then does nothing
    EXPECT_EQ(content->ChildCount(), 0u);
}

}  // namespace

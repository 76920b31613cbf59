/*
 * Drags a horizontal strip that lies inside a vertical list and checks which of the two scroll
 * views takes the drag. Simulated presses and moves reach the strip, which holds its decision back
 * until the pointer has gone far enough, then keeps the drag or passes it to the list until the
 * release. The last test stands apart from these and logs drag events against the scroll view's
 * own state.
 */
#include <gmock/gmock.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "test/engine/ui/UiTestSupport.h"
#include "ui/scrolls/LinkedScrollRect.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace {

using app::LinkedScrollRect;
using app::NowScrollRectDragging;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;

// A vertical list over the whole screen with a horizontal strip across it at y 500..800.
class LinkedScrollRectTests : public test::UiFixture {
protected:
    LinkedScrollRectTests() {
        auto& canvas = MakeCanvas("Canvas");
        auto& listView = MakeImage(canvas, "List", {0, 0, 1080, 1920});
        listView.GetGameObject().AddComponent<engine::RectMask>();
        listContent = &TopContent(listView.GetRectTransform(), {0, 6000});
        list = &listView.GetGameObject().AddComponent<ScrollRect>();
        // Each view scrolls on one axis only, so a step of (40, 40) shows up as one number in the
        // view that owns the drag. With inertia off nothing glides on after the release, and exact
        // positions can be compared.
        list->SetHorizontal(false);
        list->SetInertia(false);
        list->SetContent(listContent);
        listContent->SetAnchoredPosition({0, 1000});  // scrolled into the middle: it can go both ways

        auto& stripView = MakeImage(*listContent, "Strip", {0, 500, 1080, 300});
        stripContent = &TopContent(stripView.GetRectTransform(), {5000, 0});
        strip = &stripView.GetGameObject().AddComponent<LinkedScrollRect>();
        strip->SetVertical(false);
        strip->SetInertia(false);
        strip->SetContent(stripContent);
        stripContent->SetAnchoredPosition({-1000, 0});
        Step();
    }

    // Stretches the content along the view's top edge with its pivot at the top left. The width is
    // then the view's width plus sizeDelta.X and the height is sizeDelta.Y: {0, 6000} in the 1080
    // wide list gives 1080 by 6000, and {5000, 0} in the strip gives a width of 6080.
    static RectTransform& TopContent(RectTransform& view, Vector2 sizeDelta) {
        auto& content = RectTransform::Create("Content", view);
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0, 1});
        content.SetSizeDelta(sizeDelta);
        return content;
    }

    // Offsets from the start positions set in the constructor; the constants must change together
    // with those.
    Vector2 ListMoved() const { return listContent->AnchoredPosition() - Vector2{0, 1000}; }
    Vector2 StripMoved() const { return stripContent->AnchoredPosition() - Vector2{-1000, 0}; }

    ScrollRect* list = nullptr;
    LinkedScrollRect* strip = nullptr;
    RectTransform* listContent = nullptr;
    RectTransform* stripContent = nullptr;
};

struct AssignmentCase {
    // Becomes part of the test's name too, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    Vector2 FirstMove;  // screen pixels from the press, in one step
    NowScrollRectDragging Owner;
    Vector2 StripMoved, ListMoved;  // after a second step of (40, 40) and the release
};

void PrintTo(const AssignmentCase& c, std::ostream* os) { *os << c.Name; }

class AssignmentTable : public LinkedScrollRectTests, public testing::WithParamInterface<AssignmentCase> {};

TEST_P(AssignmentTable, TheFirstMovementGivesTheWholeDragToOneScrollView) {
    const Vector2 press{500, 650};
    Press(press);
    Step();
    MoveTo(press + GetParam().FirstMove);
    Step();
    EXPECT_EQ(strip->NowDragging(), GetParam().Owner);
    EXPECT_EQ(StripMoved(), (Vector2{0, 0})) << "the deciding step is not a movement";
    EXPECT_EQ(ListMoved(), (Vector2{0, 0}));

    // Adding the second move to the first makes this step exactly (40, 40) in every row. For
    // mostly_sideways the strip ends at 40 and not 52, because the 12 pixels that decided the
    // owner are not scrolled.
    MoveTo(press + GetParam().FirstMove + Vector2{40, 40});
    Step();
    Release(press + GetParam().FirstMove + Vector2{40, 40});
    Step();
    EXPECT_EQ(StripMoved(), GetParam().StripMoved);
    EXPECT_EQ(ListMoved(), GetParam().ListMoved);
    EXPECT_EQ(strip->NowDragging(), NowScrollRectDragging::Undetected) << "the end resets";
    EXPECT_FALSE(list->IsDragging());
}

// A move of 8 pixels decides nothing while 10 sideways does, the sign does not matter, and when
// both axes pass the limit in the same step, as in (12, 12), the strip wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssignmentTable,
    testing::Values(AssignmentCase{"mostly_sideways", {12, 3}, NowScrollRectDragging::This, {40, 0}, {0, 0}},
                    // 40 down the screen is 40 down in world space.
                    AssignmentCase{"mostly_down", {3, 12}, NowScrollRectDragging::Linked, {0, 0}, {0, -40}},
                    AssignmentCase{"both_at_the_limit", {12, 12}, NowScrollRectDragging::This, {40, 0}, {0, 0}},
                    AssignmentCase{"leftwards", {-10, 0}, NowScrollRectDragging::This, {40, 0}, {0, 0}},
                    AssignmentCase{"upwards", {0, -15}, NowScrollRectDragging::Linked, {0, 0}, {0, -40}},
                    // The second step decides for the strip and is itself no movement.
                    AssignmentCase{
                        "diagonal_below_the_limit", {8, 8}, NowScrollRectDragging::Undetected, {0, 0}, {0, 0}}),
    [](const auto& test) { return std::string(test.param.Name); });

// Sideways stays at 8, too little to decide, while down grows from 8 to 25, so the first step must
// not have fixed an owner.
TEST_F(LinkedScrollRectTests, ADragThatStaysUndecidedIsDecidedByALaterStep) {
    const Vector2 press{500, 650};
    Press(press);
    Step();
    MoveTo(press + Vector2{8, 8});
    Step();
    MoveTo(press + Vector2{8, 25});
    Step();
    EXPECT_EQ(strip->NowDragging(), NowScrollRectDragging::Linked);
}

// Calls the handlers directly, with position and press position equal and no drag step between
// begin and end.
TEST_F(LinkedScrollRectTests, ADragWithoutMovementBelongsToNobody) {
    engine::PointerEventData data;
    data.Position = data.PressPosition = {500, 650};
    strip->OnBeginDrag(data);
    strip->OnEndDrag(data);
    EXPECT_EQ(strip->NowDragging(), NowScrollRectDragging::Undetected);
    EXPECT_FALSE(strip->IsDragging());
    EXPECT_FALSE(list->IsDragging());
}

// The fixture never hands the list to the strip, so the strip has to find it among its ancestors,
// past its direct parent, the content.
TEST_F(LinkedScrollRectTests, TheLinkedScrollViewIsTheNearestOneAbove) { EXPECT_EQ(strip->LinkedScroll(), list); }

// ---- ScrollRectWithEvents ------------------------------------------------------------------

class ScrollRectWithEventsTests : public test::UiFixture {};

// Dragging already reads 1 in the begin event and 0 in the end event, which shows that the
// handlers run after the scroll view's own work. The 100 pixels come in two steps of 50: the first
// leaves the content at 0, the second brings it to -50.
TEST_F(ScrollRectWithEventsTests, EachDragEventFollowsTheOrdinaryHandling) {
    auto& canvas = MakeCanvas("Canvas");
    auto& view = MakeImage(canvas, "View", {0, 0, 1080, 600});
    auto& content = RectTransform::Create("Content", view.GetRectTransform());
    content.SetSizeDelta({4000, 600});
    auto& scroll = view.GetGameObject().AddComponent<app::ScrollRectWithEvents>();
    scroll.SetVertical(false);
    scroll.SetMovementType(ScrollRect::MovementType::Unrestricted);
    scroll.SetContent(&content);
    std::vector<std::string> journal;
    scroll.OnBeginDragEvent.Subscribe([&](const engine::PointerEventData& d) {
        journal.push_back("begin dragging=" + std::to_string(scroll.IsDragging()) +
                          " press.x=" + std::to_string(static_cast<int>(d.PressPosition.X)));
    });
    scroll.OnDragEvent.Subscribe([&](const engine::PointerEventData&) {
        journal.push_back("drag content.x=" + std::to_string(static_cast<int>(content.AnchoredPosition().X)));
    });
    scroll.OnEndDragEvent.Subscribe([&](const engine::PointerEventData&) {
        journal.push_back("end dragging=" + std::to_string(scroll.IsDragging()));
    });
    DragAlong({600, 300}, {500, 300}, 2);
    EXPECT_THAT(journal, testing::ElementsAre("begin dragging=1 press.x=600", "drag content.x=0", "drag content.x=-50",
                                              "end dragging=0"));
}

}  // namespace

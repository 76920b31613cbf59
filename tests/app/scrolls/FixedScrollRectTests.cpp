/*
 * Checks a strip of pages that comes to rest with one page centred in the window. Drags go to the
 * scroll view's handlers, and FixedScrollRect turns them into a current index, a glide towards
 * that page and a report through OnNowChildChanged. The current page can change twice in one
 * gesture: during the drag, when a neighbour is close enough, and again on release. MakeStrip has
 * to run first in each test, as it sets the pointers the helpers use.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "test/app/scrolls/ScrollListFixture.h"
#include "ui/scrolls/FixedScrollRect.h"
#include "ui/scrolls/LayoutRectExtensions.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace {

using app::FixedScrollRect;
using app::LayoutRectExtensions;
using app::ScrollRectWithEvents;
using engine::RectTransform;
using engine::Vector2;
using test::ListAxis;

// A strip of window-sized pages 0..Pages-1; the window's pivot is its centre, so the current
// page rests exactly in the window.
class FixedScrollRectTests : public test::ScrollListFixture {
protected:
    static constexpr Vector2 WindowCentreOnScreen{500, 500};

    FixedScrollRect& MakeStrip(ListAxis listAxis, int pages = 5, float minLerpedMagnitude = 0.25f) {
        scroll = &MakeList<ScrollRectWithEvents>(listAxis);
        // OffCentre measures from the window's position, which is its pivot, so the pivot has to
        // be the centre. It is changed without moving the window.
        LayoutRectExtensions::SetPivotWithSamePosition(*window, {0.5f, 0.5f});
        window->GetGameObject().AddComponent<engine::Image>();
        for (int i = 0; i < pages; ++i) MakeItem("Page " + std::to_string(i), WindowLength, content);
        // 10 is the glide's speed: a frame of 1/60 second covers 10/60 of the distance left. The
        // second value is the squared distance at which a glide snaps to its end.
        strip = &window->GetGameObject().AddComponent<FixedScrollRect>(10.0f, minLerpedMagnitude);
        // Subscribed once the component exists, so `reported` holds what follows its construction.
        strip->OnNowChildChanged.Subscribe([this](int index) { reported.push_back(index); });
        Step();
        return *strip;
    }

    // How far child `index`'s pivot is from the window's centre, world units.
    float OffCentre(int index) const {
        const Vector2 d = content->GetChild(static_cast<size_t>(index)).Position() - window->Position();
        return std::sqrt(d.X * d.X + d.Y * d.Y);
    }

    // A drag straight through the scroll view's handlers, `steps` equal moves of the pointer
    // (screen units, y down), ended where it stopped when `release`.
    void Drag(Vector2 move, int steps = 4, bool release = true) {
        // No frame passes in here, so a test sees the state right after the last handler. A zero
        // move still sends the begin, the drags and the end.
        engine::PointerEventData data;
        data.PressPosition = data.Position = WindowCentreOnScreen;
        data.PressWorldPosition = data.WorldPosition = engine::ScreenToWorldPoint(data.Position);
        scroll->OnBeginDrag(data);
        for (int i = 1; i <= steps; ++i) {
            // Worked out from the start point and not added up, so the last step lands on the full
            // move.
            data.Position = WindowCentreOnScreen + move * (static_cast<float>(i) / steps);
            data.WorldPosition = engine::ScreenToWorldPoint(data.Position);
            scroll->OnDrag(data);
        }
        if (release) scroll->OnEndDrag(data);
    }

    // A glide keeps five sixths of its distance each frame, so 1000 pixels shrink to under half a
    // pixel in about 42 frames; 90 leaves room for longer glides.
    void Settle() { Step(90); }

    ScrollRectWithEvents* scroll = nullptr;
    FixedScrollRect* strip = nullptr;
    std::vector<int> reported;
};

TEST_F(FixedScrollRectTests, TheFirstChildRestsInTheWindowFromTheStart) {
    MakeStrip(ListAxis::Horizontal);
    EXPECT_EQ(strip->NowChild(), 0);
    EXPECT_NEAR(OffCentre(0), 0, 1e-3);
    // The strip brings itself to rest by gliding. Clamped movement would stop the first page from
    // being dragged to the right, and inertia would carry the content on after the release.
    EXPECT_EQ(scroll->Movement(), engine::ScrollRect::MovementType::Unrestricted);
    EXPECT_FALSE(scroll->Inertia());
}

struct NeighbourCase {
    float Dragged;  // pixels, screen x; negative drags towards the next page
    int NowChild;
};

class NeighbourTable : public FixedScrollRectTests, public testing::WithParamInterface<NeighbourCase> {};

// Pages 1000 apart: the neighbour is current once it is nearer than a quarter of the current
// page's distance, that is after 800 pixels.
TEST_P(NeighbourTable, ANeighbourBecomesCurrentDuringTheDragOnlyAfterEightyPercentOfTheWay) {
    // Starts from page 1, which has a neighbour on both sides, and drops the report of getting
    // there. At 800 pixels page 2 is 200 away and a quarter of page 1's 800 is also 200, so
    // nothing changes; at 810 it is 190 against 202.5 and page 2 becomes current. The drag is not
    // released, as the release would step once more.
    MakeStrip(ListAxis::Horizontal);
    strip->SetChild(1);
    reported.clear();
    Drag({GetParam().Dragged, 0}, 4, false);
    EXPECT_TRUE(strip->IsDragging());
    EXPECT_EQ(strip->NowChild(), GetParam().NowChild);
    EXPECT_EQ(reported.size(), GetParam().NowChild == 1 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, NeighbourTable,
                         testing::Values(NeighbourCase{-790, 1}, NeighbourCase{-800, 1}, NeighbourCase{-810, 2},
                                         NeighbourCase{790, 1}, NeighbourCase{810, 0}),
                         [](const auto& test) {
                             // Test names may not hold a minus sign, so the direction is spelled
                             // out.
                             const float d = test.param.Dragged;
                             return std::string(d < 0 ? "towards_next_" : "towards_previous_") +
                                    std::to_string(static_cast<int>(std::fabs(d)));
                         });

struct ReleaseCase {
    const char* Name;
    ListAxis Axis;
    int Start;
    Vector2 Dragged;  // screen pixels, y down
    int Lands;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.Name; }

class ReleaseTable : public FixedScrollRectTests, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTable, ReleasingStepsOneChildInTheDragsDirectionAndGlidesThere) {
    MakeStrip(GetParam().Axis);
    strip->SetChild(GetParam().Start);
    Drag(GetParam().Dragged);
    EXPECT_FALSE(strip->IsDragging());
    EXPECT_EQ(strip->NowChild(), GetParam().Lands);
    // A glide starts even when the index stays the same, since the drag has moved the page off
    // centre or, for a tap, the release starts one anyway.
    EXPECT_TRUE(strip->IsGliding());
    Settle();
    EXPECT_FALSE(strip->IsGliding());
    EXPECT_NEAR(OffCentre(GetParam().Lands), 0, 1e-3);
}

// A drag to the left or up has a negative sign and leads to the next page. At either end there is
// no page to step to, so the index stays and the strip glides back. For -850, page 2 is 150 away
// against a quarter of 850, 212.5, so it is current before the release.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseTable,
    testing::Values(ReleaseCase{"left_shows_the_next", ListAxis::Horizontal, 1, {-300, 0}, 2},
                    ReleaseCase{"right_shows_the_previous", ListAxis::Horizontal, 1, {300, 0}, 0},
                    ReleaseCase{"left_at_the_last_glides_back", ListAxis::Horizontal, 4, {-300, 0}, 4},
                    ReleaseCase{"right_at_the_first_glides_back", ListAxis::Horizontal, 0, {300, 0}, 0},
                    ReleaseCase{"a_tap_glides_back", ListAxis::Horizontal, 1, {0, 0}, 1},
                    // The drag already made page 2 current; the release steps once more.
                    ReleaseCase{"past_eighty_percent_lands_two_further", ListAxis::Horizontal, 1, {-850, 0}, 3},
                    ReleaseCase{"up_shows_the_next", ListAxis::Vertical, 1, {0, -300}, 2},
                    ReleaseCase{"down_shows_the_previous", ListAxis::Vertical, 1, {0, 300}, 0}),
    [](const auto& test) { return std::string(test.param.Name); });

struct GlideEndCase {
    float MinLerpedMagnitude;  // squared
    float EndsWithin;          // its root
};

void PrintTo(const GlideEndCase& c, std::ostream* os) { *os << "within " << c.EndsWithin; }

class GlideEndTable : public FixedScrollRectTests, public testing::WithParamInterface<GlideEndCase> {};

TEST_P(GlideEndTable, AGlideSlowsDownAndSnapsOnceItWouldEndWithinTheMinimumDistance) {
    MakeStrip(ListAxis::Horizontal, 5, GetParam().MinLerpedMagnitude);
    strip->SetChildWithLerp(2);
    // The target is reported when the glide starts, before any frame has moved the content.
    EXPECT_THAT(reported, testing::ElementsAre(2));
    std::vector<float> distances{OffCentre(2)};
    // The cap ends the loop if the glide never does; the ASSERT below then fails.
    while (strip->IsGliding() && distances.size() < 300) {
        Step();
        distances.push_back(OffCentre(2));
    }
    ASSERT_FALSE(strip->IsGliding());
    ASSERT_GE(distances.size(), 3u);
    EXPECT_EQ(distances.back(), 0) << "it ends exactly on the target";
    // Stops short of the final distance, because the snap to 0 is not part of the slowing down.
    // From 2000 the frames cover 333.3, then 277.8, and so on.
    for (size_t i = 1; i + 2 < distances.size(); ++i)
        EXPECT_GT(distances[i - 1] - distances[i], distances[i] - distances[i + 1]) << "slower each frame";
    // The last glide frame left it farther than the minimum; one more such frame would not have.
    const float last = distances[distances.size() - 2];
    // For a minimum of 0.5 the last distance before the snap lies above 0.5 and at most at 0.6, as
    // 0.6 * 5/6 = 0.5.
    EXPECT_GT(last, GetParam().EndsWithin);
    EXPECT_LE(last * (1 - 10.0f / 60), GetParam().EndsWithin + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlideEndTable, testing::Values(GlideEndCase{0.25f, 0.5f}, GlideEndCase{4, 2}),
                         [](const auto& test) {
                             // Tenths keep the dot out of the test name: 0.5 gives 5 and 2 gives
                             // 20.
                             return "within_" + std::to_string(static_cast<int>(test.param.EndsWithin * 10)) +
                                    "_tenths";
                         });

// A new first page shifts every index by one; the current index stays and its page is centred.
TEST_F(FixedScrollRectTests, ANewChildReCentresTheCurrentIndexAtOnceWhenIdle) {
    MakeStrip(ListAxis::Horizontal);
    strip->SetChild(1);
    // The page joins the strip at the end and then moves to the front. The centring has to follow
    // the second change too, as that is the one that shifts the indices.
    auto& added = MakeItem("Added", WindowLength);
    added.SetParent(content, engine::ParentPlacement::KeepLocal);
    added.GetGameObject().SetAsFirstSibling();
    EXPECT_EQ(strip->NowChild(), 1);
    EXPECT_EQ(ChildName(1), "Page 0");
    EXPECT_NEAR(OffCentre(1), 0, 1e-3) << "without waiting for a frame";
    EXPECT_FALSE(strip->IsGliding());
}

TEST_F(FixedScrollRectTests, ANewChildRetargetsAGlideInProgress) {
    MakeStrip(ListAxis::Horizontal);
    strip->SetChild(1);
    strip->SetChildWithLerp(3);
    Step(2);
    const Vector2 before = content->LocalPosition();
    auto& added = MakeItem("Added", WindowLength);
    added.SetParent(content, engine::ParentPlacement::KeepLocal);
    added.GetGameObject().SetAsFirstSibling();
    EXPECT_EQ(content->LocalPosition(), before) << "the glide goes on from where it was";
    EXPECT_TRUE(strip->IsGliding());
    Settle();
    // The target is kept as an index: 3 meant Page 3 when the glide began and means Page 2 now.
    EXPECT_EQ(ChildName(3), "Page 2");
    EXPECT_NEAR(OffCentre(3), 0, 1e-3);
}

// The glide towards page 1 has not got far when the finger takes over, so page 1 stays current
// during the drag and the release steps on to page 2.
TEST_F(FixedScrollRectTests, ADragCancelsAGlideAndASwipeThroughTheEventSystemSnapsToTheNext) {
    MakeStrip(ListAxis::Horizontal);
    strip->SetChildWithLerp(1);
    // One frame covers about 167 of the 1000 pixels, enough to be under way and far from the end.
    Step();
    Press(WindowCentreOnScreen);
    Step();
    MoveTo(WindowCentreOnScreen + Vector2{-100, 0});
    Step();
    EXPECT_TRUE(strip->IsDragging());
    EXPECT_FALSE(strip->IsGliding());
    MoveTo(WindowCentreOnScreen + Vector2{-200, 0});
    Step();
    Release(WindowCentreOnScreen + Vector2{-200, 0});
    Step();
    EXPECT_EQ(strip->NowChild(), 2);
    Settle();
    EXPECT_NEAR(OffCentre(2), 0, 1e-3);
    EXPECT_THAT(reported, testing::ElementsAre(1, 2));
}

TEST_F(FixedScrollRectTests, IndicesOutsideTheChildrenAreIgnored) {
    MakeStrip(ListAxis::Horizontal, 3);
    strip->SetChild(2);
    reported.clear();
    // With three pages, 3 is the first index past the end, and the next page after 2 is out of
    // range as well. None of the three calls may move the strip or report anything.
    strip->SetChild(3);
    strip->SetChild(-1);
    strip->SetNextChildWithLerp();
    EXPECT_EQ(strip->NowChild(), 2);
    EXPECT_TRUE(reported.empty());
    strip->ToBaseState();
    EXPECT_EQ(strip->NowChild(), 0);
    EXPECT_FALSE(strip->IsGliding());
    EXPECT_THAT(reported, testing::ElementsAre(0));
}

}  // namespace

/*
 * Drives a ScrollRect through presses, drags, wheel steps, keys and direct calls, and checks where
 * the content goes and where it comes to rest. The fixture builds one vertical view 1000 high with
 * content of 3000, so the content can travel from 0 at the top to 2000 at the bottom. Input is
 * queued and takes effect in a Step, so the tests alternate the two. Sixty steps make one second,
 * which the expected glides depend on.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "test/engine/ui/UiTestSupport.h"

namespace {

using engine::ScrollRect;
using engine::Vector2;
using Movement = ScrollRect::MovementType;

// A vertical scroll view over the top 1000 pixels of the screen, with a content of 3000.
class ScrollRectTests : public test::UiFixture {
protected:
    ScrollRectTests() {
        auto& canvas = MakeCanvas("Canvas");
        auto& view = MakeImage(canvas, "Scroll", {0, 0, 1080, 1000});
        view.GetGameObject().AddComponent<engine::RectMask>();
        auto& made = engine::RectTransform::Create("Content", view.GetRectTransform());
        // Anchoring and pivoting at the top edge makes an anchored Y of 0 mean that the top is
        // showing, and larger values mean scrolled further down.
        made.SetAnchors({0, 1}, {1, 1});
        made.SetPivot({0.5f, 1});
        made.SetSizeDelta({0, 3000});
        scroll = &view.GetGameObject().AddComponent<ScrollRect>();
        scroll->SetContent(&made);
        scroll->SetHorizontal(false);
        content = &made;
        Step();
    }

    // Dragging up raises this value, opposite in sign to the pointer's y, which grows downwards on
    // the screen.
    float Position() const { return content->AnchoredPosition().Y; }

    // Presses, moves 10 pixels (the drag threshold: the drag begins there) in the direction of
    // `by`, then `by` further in `steps` frames, and keeps the pointer down.
    void Hold(Vector2 from, Vector2 by, int steps = 5) {
        Press(from);
        Step();
        // `by` must not be zero, since its length is a divisor. For (0, -400) the drag begins 10
        // pixels above `from` and ends 410 above it.
        const float length = std::hypot(by.X, by.Y);
        const Vector2 begin = from + by * (10 / length);
        MoveTo(begin);
        Step();
        for (int i = 1; i <= steps; ++i) {
            MoveTo(begin + by * (static_cast<float>(i) / steps));
            Step();
        }
        // The last MoveTo ended at this same point, so LetGo releases without adding any movement.
        _held = begin + by;
    }
    // Needs a Hold before it, which sets the release point.
    void LetGo() {
        Release(_held);
        Step();
    }

    ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;

private:
    Vector2 _held;
};

// One drag and its two expected positions. A DragY of -400 moves the content to exactly 400,
// because the 10 pixels up to the threshold do not count.
struct MovementCase {
    const char* Name;
    Movement Type;
    float DragY;       // screen pixels after the drag began; positive pulls the content down
    float DuringDrag;  // content position while the pointer is held
    float AtRest;      // two seconds after the release
};

void PrintTo(const MovementCase& c, std::ostream* os) { *os << c.Name; }

class MovementTable : public ScrollRectTests, public testing::WithParamInterface<MovementCase> {};

TEST_P(MovementTable, TheMovementTypeDecidesHowFarTheContentGoesAndWhereItRests) {
    const MovementCase& c = GetParam();
    scroll->SetMovementType(c.Type);
    // Without inertia the release adds no glide, so the resting place depends on the movement type
    // alone.
    scroll->SetInertia(false);
    // The longest drag, -2400, takes the pointer far above the screen, and the content must keep
    // following it.
    Hold({500, 500}, {0, c.DragY});
    EXPECT_NEAR(Position(), c.DuringDrag, 0.01);
    LetGo();
    Step(120);
    EXPECT_NEAR(Position(), c.AtRest, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovementTable,
    testing::Values(MovementCase{"clamped_within", Movement::Clamped, -400, 400, 400},
                    MovementCase{"clamped_past_the_top", Movement::Clamped, 300, 0, 0},
                    MovementCase{"clamped_past_the_bottom", Movement::Clamped, -2400, 2000, 2000},
                    // 300 past the end of a 1000 view moves (1 - 1 / (1 + 300 * 0.55 / 1000)) * 1000.
                    MovementCase{"elastic_pulled_past_the_top_springs_back", Movement::Elastic, 300, -141.6309f, 0},
                    MovementCase{"elastic_within_stays", Movement::Elastic, -400, 400, 400},
                    MovementCase{"unrestricted_anywhere", Movement::Unrestricted, 300, -300, -300}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(ScrollRectTests, InertiaKeepsAFlungContentGoingAndTheDecelerationRateSlowsIt) {
    // Unrestricted movement keeps the ends from clamping or springing, so the slowing is seen
    // alone.
    scroll->SetMovementType(Movement::Unrestricted);
    scroll->SetVelocity({0, 1000});
    Step(60);
    EXPECT_NEAR(scroll->Velocity().Y, 1000 * 0.135, 0.5) << "0.135 of the velocity is left after a second";
    const float afterOneSecond = Position();
    // The distance is the sum of a decaying speed: 1000 * (1 - 0.135) / 2.0 is about 432 pixels in
    // the first second.
    EXPECT_GT(afterOneSecond, 400);
    // The speed falls below one pixel per second after about 3.5 seconds, well within these
    // further five.
    Step(300);
    EXPECT_EQ(scroll->Velocity().Y, 0) << "it stops below one pixel per second";
    const float rest = Position();
    Step(10);
    EXPECT_EQ(Position(), rest);
}

TEST_F(ScrollRectTests, AFlickContinuesAfterTheReleaseOnlyWithInertia) {
    for (bool inertia : {true, false}) {
        content->SetAnchoredPosition({0, 0});
        scroll->SetInertia(inertia);
        scroll->SetMovementType(Movement::Clamped);
        // Three frames of 100 pixels each give a fast flick that ends inside the view, with plenty
        // of content left before the clamp.
        Hold({500, 900}, {0, -300}, 3);
        const float atRelease = Position();
        LetGo();
        Step(30);
        if (inertia)
            EXPECT_GT(Position(), atRelease + 100);
        else
            EXPECT_EQ(Position(), atRelease);
    }
}

TEST_F(ScrollRectTests, APressStopsAGlidingContent) {
    scroll->SetVelocity({0, 2000});
    Step(5);
    // Only a press, with no movement, so it is the touch itself that must stop the glide and not a
    // drag.
    Press({500, 500});
    Step();
    EXPECT_EQ(scroll->Velocity().Y, 0);
}

TEST_F(ScrollRectTests, TheWheelGlidesItsDistanceAndStaysWithinAClampedContent) {
    scroll->SetMovementType(Movement::Clamped);
    Push(engine::Scroll{{500, 500}, {0, 120}});
    Step();
    EXPECT_GT(Position(), 0);
    EXPECT_LT(Position(), 60) << "a glide, not a jump";
    Step(180);
    EXPECT_NEAR(Position(), 120, 1);
    // From 120 this would end at -380, so the clamp must hold it at 0.
    Push(engine::Scroll{{500, 500}, {0, -500}});
    Step(180);
    EXPECT_NEAR(Position(), 0, 0.01f);
}

TEST_F(ScrollRectTests, QuickWheelStepsAddUpAndAnElasticEndSpringsBack) {
    // The steps come one frame apart, while the earlier glide is still running, so each must add
    // to what remains: 3 * 120 = 360.
    for (int i = 0; i < 3; ++i) {
        Push(engine::Scroll{{500, 500}, {0, 120}});
        Step();
    }
    Step(180);
    EXPECT_NEAR(Position(), 360, 2);
    // Aims at 360 - 600 = -240, beyond the top, where the elastic end must hold the overshoot
    // under 100 and then pull it back.
    Push(engine::Scroll{{500, 500}, {0, -600}});
    float highest = 0;
    for (int i = 0; i < 180; ++i) {
        Step();
        // Keeps the smallest position, which is the furthest the content went past its top.
        highest = std::min(highest, Position());
    }
    EXPECT_LT(highest, 0) << "the glide carried the content past its top";
    EXPECT_GT(highest, -100) << "only a little";
    EXPECT_NEAR(Position(), 0, 0.01f) << "and it sprang back";
    EXPECT_EQ(scroll->Velocity().Y, 0);
}

TEST_F(ScrollRectTests, ScrollKeysMoveByLinesPagesAndToTheEnds) {
    struct Case {
        engine::ScrollKey key;
        float from, expected;
    };
    // A page is 875, less than the view's 1000, so part of the old page stays visible: 0 to 875
    // down, and 1000 to 125 up. End is 3000 - 1000 = 2000.
    for (Case c : {Case{engine::ScrollKey::LineDown, 0, ScrollRect::LineStep},
                   Case{engine::ScrollKey::LineUp, 500, 500 - ScrollRect::LineStep},
                   Case{engine::ScrollKey::PageDown, 0, 875}, Case{engine::ScrollKey::PageUp, 1000, 125},
                   Case{engine::ScrollKey::End, 300, 2000}, Case{engine::ScrollKey::Home, 1500, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        content->SetAnchoredPosition({0, c.from});
        // Ends any glide left by the previous case, which would otherwise carry the content away
        // from its starting point.
        scroll->StopMovement();
        Step();
        EXPECT_TRUE(scroll->OnKeyScroll(c.key));
        // Checked before any Step, so Home and End must move the content within the call, while
        // lines and pages glide there over the frames below.
        if (c.key == engine::ScrollKey::Home || c.key == engine::ScrollKey::End) {
            EXPECT_NEAR(Position(), c.expected, 0.01f) << "an end is reached at once";
        }
        Step(240);
        EXPECT_NEAR(Position(), c.expected, 1);
    }
    scroll->SetVertical(false);
    scroll->SetHorizontal(true);
    EXPECT_FALSE(scroll->OnKeyScroll(engine::ScrollKey::LineDown)) << "keys scroll vertical views only";
}

TEST_F(ScrollRectTests, TheNormalizedPositionMapsTheEndsToOneAndZeroAndReportsChanges) {
    std::vector<float> reported;
    scroll->OnValueChanged.Subscribe([&](Vector2 p) { reported.push_back(p.Y); });
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1) << "the top is showing";
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(Position(), 2000);
    // The value runs from 1 at the top to 0 at the bottom, so 0.25 is (1 - 0.25) * 2000 = 1500.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_EQ(Position(), 1500);
    Step();
    Step();
    // Both moves came before the first Step, so only the last value is reported, and the second
    // Step, with nothing moved, adds no report.
    EXPECT_THAT(reported, testing::ElementsAre(0.25f)) << "once, in the frame after the move";
}

}  // namespace

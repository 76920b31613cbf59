/*
 * Drives tweens and sequences by stepping a runtime by hand and checks values and callbacks after
 * each step. A tween reads its start through a getter when it first moves, writes through a setter
 * on each frame, and is killed once it completes. Sequences place tweens on a shared timeline and
 * pass completion and kill on to them. Expected numbers follow from the step sizes, so changing a
 * Step call means working out the values after it again.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "test/support/RuntimeFixture.h"

namespace engine {
namespace {

// A stand-in for a UI object: a component with the accessors the target helpers use.
class Mover : public Component {
public:
    Vector2 LocalPosition() const { return _position; }
    void SetLocalX(float x) { _position.X = x; }
    void SetLocalY(float y) { _position.Y = y; }
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }

private:
    Vector2 _position;
    // Starts opaque, so a fade to 0 has a range to cover.
    float _alpha = 1;
};

// The tween callbacks capture the fixture and write to these two members, so a test that runs
// several cases resets them before each one.
class TweenTest : public test::RuntimeFixture {
protected:
    float value = 0;
    std::vector<std::string> calls;

    // Passes a getter rather than a start value, so changes to value between this call and the
    // first movement still count.
    std::shared_ptr<Tween> ValueTo(float end, double duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // The name is captured by copy because the callbacks run long after this call has returned.
    void Record(Tween& tween, const std::string& name) {
        tween.OnComplete([this, name] { calls.push_back(name + " complete"); });
        tween.OnKill([this, name] { calls.push_back(name + " kill"); });
    }
};

// The start is 5 and not 0, so half the time gives 5 + 5 * 0.5 = 7.5 and three quarters give 8.75.
// The last step goes well past the end and must land on 10 exactly.
TEST_F(TweenTest, MovesFromTheValueItFindsWhenItStartsToItsEnd) {
    auto tween = ValueTo(10, 1);
    value = 5;  // changed after making the tween, before it first moves
    EXPECT_TRUE(tween->IsPlaying());
    Rt().Step(0.5);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Rt().Step(0.25);
    EXPECT_FLOAT_EQ(value, 8.75f);
    Rt().Step(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_FALSE(tween->IsActive()) << "completing kills";
}

// The third step comes after the end and must add nothing to the list.
TEST_F(TweenTest, UpdateCompleteAndKillRunInThatOrder) {
    auto tween = ValueTo(1, 0.1);
    tween->OnUpdate([this] { calls.push_back("update " + std::to_string(value)); });
    Record(*tween, "t");
    Rt().Step(0.05);
    Rt().Step(0.05);
    Rt().Step(0.05);
    EXPECT_EQ(calls, (std::vector<std::string>{"update 0.500000", "update 1.000000", "t complete", "t kill"}));
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNextOne) {
    std::shared_ptr<Tween> tween;
    int hook = Rt().AddPhaseHook(FramePhase::Input, [&] {
        // The check creates the tween only on the first call; without it, any further frame with
        // the hook in place would replace it.
        if (!tween) tween = ValueTo(1, 1);
    });
    Rt().Step(0.5);
    EXPECT_EQ(value, 0) << "the time of the frame it was made in passed before it existed";
    Rt().RemovePhaseHook(hook);
    Rt().Step(0.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

// Progress taken from the curve may exceed 1 and is not clamped: 1.2 * 100 gives 120 halfway
// through. The end still lands on 100.
TEST_F(TweenTest, CustomCurvesShapeTheProgress) {
    // Eases out and overshoots: 0 -> 1.2 at t = 0.5 -> 1 at the end.
    AnimationCurve curve{{0, 0, 0, 4}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}};
    auto tween = ValueTo(100, 2);
    tween->SetEase(curve);
    Rt().Step(1);
    EXPECT_NEAR(value, 120, 1e-3);
    Rt().Step(0.5);
    EXPECT_NEAR(value, 100 * curve.Evaluate(0.75f), 1e-3);
    Rt().Step(0.5);
    EXPECT_FLOAT_EQ(value, 100);
}

// After 0.15 s x is halfway from 1080 to 0. The next step reaches 0.45 s, which ends x and leaves
// 0.15 s of the 0.3 s for y, so y is at 100.
TEST_F(TweenTest, SequencesPlayAppendedTweensOneAfterTheOther) {
    Mover& mover = GameObject::Create("page").AddComponent<Mover>();
    mover.SetLocalX(1080);
    auto sequence = Sequence::Create();
    sequence->Append(Tween::LocalX(mover, 0, 0.3)).Append(Tween::LocalY(mover, 200, 0.3));
    Record(*sequence, "sequence");
    EXPECT_DOUBLE_EQ(sequence->Duration(), 0.6);

    Rt().Step(0.15);
    EXPECT_FLOAT_EQ(mover.LocalPosition().X, 540);
    EXPECT_FLOAT_EQ(mover.LocalPosition().Y, 0);
    Rt().Step(0.3);  // x ends at 0.3, then y runs for 0.15
    EXPECT_FLOAT_EQ(mover.LocalPosition().X, 0);
    EXPECT_FLOAT_EQ(mover.LocalPosition().Y, 100);
    EXPECT_TRUE(calls.empty());
    Rt().Step(0.15);
    EXPECT_FLOAT_EQ(mover.LocalPosition().Y, 200);
    EXPECT_EQ(calls, (std::vector<std::string>{"sequence complete", "sequence kill"}));
}

// The second tween starts from 10, where the first one ended, and is halfway to 20 at 0.3 s,
// giving 15. Had it read its start when it was appended, it would start from 0 and give 10.
TEST_F(TweenTest, ALaterTweenReadsItsStartAfterTheEarlierOnesEnded) {
    auto sequence = Sequence::Create();
    sequence->Append(ValueTo(10, 0.2)).Append(ValueTo(20, 0.2));
    Rt().Step(0.3);  // one frame crosses the first end and half of the second
    EXPECT_FLOAT_EQ(value, 15);
}

TEST_F(TweenTest, FrameByFrameSequencesEndOnTheFrameTheirTimeIsUp) {
    auto sequence = Sequence::Create();
    sequence->Append(ValueTo(1, 0.3)).Append(ValueTo(2, 0.3));
    int frames = 0;
    // The limit of 100 keeps a sequence that does not end from hanging the test.
    while (sequence->IsPlaying() && frames < 100) {
        Rt().Step(1.0 / 60);
        ++frames;
    }
    // 0.6 s at 60 frames per second is 36 frames. Adding up 1/60 is inexact in floating point, and
    // the rounding must not cost an extra frame.
    EXPECT_EQ(frames, 36);
}

// The timeline runs as follows: value from 0 to 1 s, other from 0 to 0.5 s beside it, the inserted
// tween from 0.25 to 0.5 s, a pause until 1.5 s, then the callback. Join and Insert stay within
// the first second here, so the duration is 1 + 0.5.
TEST_F(TweenTest, JoinInsertIntervalAndCallbackPlaceTweensOnTheTimeline) {
    float other = 0;
    auto sequence = Sequence::Create();
    sequence->Append(ValueTo(1, 1));
    sequence->Join(Tween::FromTo(0, 1, 0.5, [&](float v) { other = v; }));
    sequence->AppendInterval(0.5);
    sequence->AppendCallback([&] { calls.push_back("callback"); });
    sequence->Insert(0.25, Tween::FromTo(0, 1, 0.25, [&](float) { calls.push_back("inserted"); }));
    EXPECT_DOUBLE_EQ(sequence->Duration(), 1.5);

    Rt().Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(other, 0.5f) << "joined: plays alongside the first";
    // Brings the time to 1.25 s, inside the pause.
    Rt().Step(1.0);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "callback") == calls.end()) << "the interval is not over";
    Rt().Step(0.25);
    EXPECT_EQ(calls.back(), "callback");
}

// At 0.25 s the first tween is at 2.5 and the second has not begun. Stop leaves the value there,
// yet the second still reports its kill. Complete carries both to their ends, so the value is 20,
// and all completions come before the first kill, with the sequence after its children in each
// group.
TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    struct Case {
        KillMode mode;
        float expectedValue;
        std::vector<std::string> expectedCalls;
    } cases[] = {
        {KillMode::Stop, 2.5f, {"a kill", "b kill", "sequence kill"}},
        {KillMode::Complete,
         20,
         {"a complete", "b complete", "sequence complete", "a kill", "b kill", "sequence kill"}},
    };
    for (const auto& c : cases) {
        value = 0;
        calls.clear();
        auto sequence = Sequence::Create();
        auto a = ValueTo(10, 1);
        auto b = ValueTo(20, 1);
        Record(*a, "a");
        Record(*b, "b");
        sequence->Append(a).Append(b);
        Record(*sequence, "sequence");
        Rt().Step(0.25);
        sequence->Kill(c.mode);
        EXPECT_FLOAT_EQ(value, c.expectedValue);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_FALSE(sequence->IsPlaying());

        calls.clear();
        // Asks for completion on purpose: a dead sequence must neither jump to its end nor call
        // back again.
        sequence->Kill(KillMode::Complete);
        Rt().Step(1);
        EXPECT_TRUE(calls.empty()) << "a killed tween stays dead";
        EXPECT_FLOAT_EQ(value, c.expectedValue);
    }
}

// With no children and no time having passed, completion must still be reported once, followed by
// the kill.
TEST_F(TweenTest, AnEmptySequenceKilledWithCompletionExistsAndIsNotPlaying) {
    auto sequence = Sequence::Create();
    Record(*sequence, "empty");
    sequence->Kill(KillMode::Complete);
    EXPECT_FALSE(sequence->IsPlaying());
    EXPECT_EQ(calls, (std::vector<std::string>{"empty complete", "empty kill"}));
}

// Scale 0 holds the scaled tween at 0 while the other covers half its second. Scale 2 then turns a
// 0.25 s step into 0.5 s for the scaled tween, but the unscaled one moves on by 0.25 only.
TEST_F(TweenTest, TimeScaleZeroPausesScaledTweensButNotUnscaledOnes) {
    float unscaled = 0;
    auto scaledTween = ValueTo(1, 1);
    auto unscaledTween = Tween::FromTo(0, 1, 1, [&](float v) { unscaled = v; });
    unscaledTween->SetTime(TweenTime::Unscaled);
    Rt().SetTimeScale(0);
    Rt().Step(0.5);
    EXPECT_EQ(value, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Rt().SetTimeScale(2);
    Rt().Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

// Neither completion nor kill is reported when the target goes away, unlike an explicit Kill. Code
// that relies on OnKill for cleanup is not called in this case.
TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    GameObject& page = GameObject::Create("page");
    Mover& mover = page.AddComponent<Mover>();
    auto tween = Tween::Alpha(mover, 0, 1);
    Record(*tween, "fade");
    Rt().Step(0.5);
    EXPECT_FLOAT_EQ(mover.Alpha(), 0.5f);
    GameObject::Destroy(page);
    Rt().Step(0.1);  // destroyed at the end of this frame
    Rt().Step(0.1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tween::PlayingCount(), 0u);
}

// Steps two and before fall within the delay. A loop that ends exactly on a step shows the
// beginning of the next: with Restart the fourth value is 0, not 1, and with Yoyo it is 1 because
// the way back begins there. The last loop has no successor, so two Restart loops rest at 1 and
// two Yoyo loops at 0.
TEST_F(TweenTest, DelaysAndLoops) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> expected;  // after each step of 0.25 s, with a delay of 0.5 s and 0.5 s loops
    } cases[] = {
        {2, LoopType::Restart, {0, 0, 0.5f, 0, 0.5f, 1, 1}},
        {2, LoopType::Yoyo, {0, 0, 0.5f, 1, 0.5f, 0, 0}},
        {-1, LoopType::Restart, {0, 0, 0.5f, 0, 0.5f, 0, 0.5f}},
    };
    for (const auto& c : cases) {
        value = 0;
        auto tween = Tween::FromTo(0, 1, 0.5, [this](float v) { value = v; });
        tween->SetDelay(0.5).SetLoops(c.loops, c.type);
        std::vector<float> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Rt().Step(0.25);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.expected) << "loops " << c.loops;
        // The loop count of -1 runs without end, so such a tween has to be stopped explicitly or
        // it would go on writing to value.
        tween->Kill();
    }
}

// The first step brings value to 0.5, which makes OnUpdate kill the tween, and OnKill then
// overwrites the pointer that owned it while its callbacks are still running. The replacement
// starts at 0.5 and heads for -1.
TEST_F(TweenTest, CallbacksMayKillAndReplaceTweens) {
    std::shared_ptr<Tween> current = ValueTo(1, 1);
    current->OnKill([&] {
        calls.push_back("first kill");
        // Replacing the owner of the running tween from inside its own callback.
        current = ValueTo(-1, 1);
        current->OnKill([&] { calls.push_back("second kill"); });
    });
    current->OnUpdate([&] {
        if (value > 0.4f) current->Kill();
    });
    Rt().Step(0.5);
    // A single entry shows that the kill was reported once and did not touch the replacement.
    EXPECT_EQ(calls, (std::vector<std::string>{"first kill"}));
    Rt().Step(0.5);
    EXPECT_TRUE(current->IsPlaying());
    current->Kill(KillMode::Complete);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(calls.back(), "second kill");
}

// The inner scope destroys the first runtime with its tween half done. Stepping the second one
// must leave value at 0.5, since tweens do not carry over from one runtime to another.
TEST(TweenRuntimeTest, TweensBelongToTheRuntimeTheyWereMadeIn) {
    float value = 0;
    {
        Runtime first;
        auto tween = Tween::FromTo(0, 1, 1, [&](float v) { value = v; });
        first.Step(0.5);
        EXPECT_FLOAT_EQ(value, 0.5f);
    }
    Runtime second;
    auto other = Tween::FromTo(0, 1, 1, [](float) {});
    EXPECT_EQ(Tween::PlayingCount(), 1u) << "the first runtime's tween is gone";
    second.Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

}  // namespace
}  // namespace engine

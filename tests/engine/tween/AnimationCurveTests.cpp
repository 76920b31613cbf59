/*
 * Evaluates animation curves and easing functions at chosen times and compares them with values
 * worked out by hand. Keys are written as time, value, incoming tangent and outgoing tangent. The
 * curve tests cover the keys themselves, the splines between them, steps and key order, and the
 * last test checks the end points of every ease.
 */
#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, PassesThroughItsKeysAndHoldsOutsideThem) {
    // Before the first key and after the last, the curve holds that key's value: 0 at time -1 and
    // 0.25 at time 2.
    AnimationCurve curve{{0, 0, 0, 2}, {0.5f, 1, 0, 0}, {1, 0.25f, -1, -1}};
    struct Case {
        float time, value;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 0.25f}, {2, 0.25f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << "t = " << c.time;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve::Constant(3).Evaluate(10), 3);
}

TEST(AnimationCurveTest, EvaluatesSegmentsAsHermiteSplines) {
    // One segment from (0, 0) to (2, 1): h01(s) + h10(s) * dt * out + h11(s) * dt * in.
    struct Case {
        const char* name;
        // The segment is 2 long, so s is half the time and each tangent term is multiplied by 2.
        // For the steep start that gives 0.15625 + 0.140625 * 2 * 2 = 0.71875.
        float outTangent, inTangent;
        float time, expected;
    } cases[] = {
        {"flat tangents: smoothstep", 0, 0, 0.5f, 0.15625f},  // s = 1/4: 3s^2 - 2s^3
        {"flat tangents, middle", 0, 0, 1, 0.5f},
        {"slope of the chord: a line", 0.5f, 0.5f, 0.5f, 0.25f},
        {"steep start", 2, 0, 0.5f, 0.15625f + 0.140625f * 2 * 2},     // h10(1/4) = 9/64
        {"arriving from above", 0, -2, 1, 0.5f + (-0.125f) * 2 * -2},  // h11(1/2) = -1/8
    };
    for (const auto& c : cases) {
        // Only the two tangents that face each other shape the segment; the outer ones are left at
        // 0.
        AnimationCurve curve{{0, 0, 0, c.outTangent}, {2, 1, c.inTangent, 0}};
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

TEST(AnimationCurveTest, AnInfiniteTangentMakesAStep) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // In the spline formula an infinite tangent would give an infinite value. Instead the left
    // key's value holds right up to the next key, which applies from its own time on.
    AnimationCurve curve{{0, 0, 0, inf}, {1, 1, 0, 0}};
    EXPECT_EQ(curve.Evaluate(0.99f), 0);
    EXPECT_EQ(curve.Evaluate(1), 1);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    // Given in reverse, so the constructor has to sort, and the key added next has to land in the
    // middle.
    AnimationCurve curve{{1, 10, 0, 0}, {0, 0, 10, 10}};
    curve.AddKey({0.5f, 5, 10, 10});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].Time, 0);
    EXPECT_EQ(curve.Keys()[1].Time, 0.5f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 1, 10).Evaluate(0.3f), 3);
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut().Evaluate(0.5f), 0.5f);
    // Below the straight line a quarter of the way in, so the curve starts slowly.
    EXPECT_LT(AnimationCurve::EaseInOut().Evaluate(0.25f), 0.25f);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enum counting up from 0 without gaps and on OutBack being last; an ease added
    // after it would not be tested.
    for (int e = 0; e <= static_cast<int>(Ease::OutBack); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-6f) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-6f) << e;
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_GT(Evaluate(Ease::OutQuad, 0.3f), 0.3f);
}

}  // namespace
}  // namespace engine

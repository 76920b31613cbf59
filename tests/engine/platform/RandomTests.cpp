/*
 * Pins down how random draws behave: repeatable sequences for a seed, half-open integer ranges and
 * floats in [0, 1). The sequence tests send RandomSource objects and the static Random through one
 * helper and compare the lists of draws. The range and distribution tests use fixed seeds, so
 * their results do not vary from run to run.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

namespace engine {
namespace {

// A mixed sequence of both kinds of draws, so that they are shown to share one stream.
template <class Source>
std::vector<double> Draws(Source& source, int count) {
    std::vector<double> draws;
    draws.reserve(static_cast<size_t>(count));
    // The conditional has type float, so Range results pass through float on their way to double;
    // -1000..999 is held exactly.
    for (int i = 0; i < count; ++i) draws.push_back(i % 3 == 2 ? source.Value() : source.Range(-1000, 1000));
    return draws;
}

// Gives the static Random functions the member shape that Draws calls. It holds no state, so
// Random::Seed decides what it yields.
struct StaticRandom {
    int Range(int minInclusive, int maxExclusive) { return Random::Range(minInclusive, maxExclusive); }
    float Value() { return Random::Value(); }
};

const std::vector<std::uint64_t> Seeds = {0, 1, 20240501, UINT64_MAX};

TEST(RandomSource, TheSameSeedGivesTheSameSequence) {
    for (std::uint64_t seed : Seeds) {
        SCOPED_TRACE(seed);
        RandomSource first(seed);
        RandomSource second(seed);
        auto expected = Draws(first, 300);
        EXPECT_EQ(Draws(second, 300), expected);

        second.Seed(seed);  // reseeding restarts the sequence
        EXPECT_EQ(Draws(second, 300), expected);

        StaticRandom shared;
        Random::Seed(seed);
        EXPECT_EQ(Draws(shared, 300), expected);
    }
}

TEST(RandomSource, DifferentSeedsAndUnseededSourcesGiveDifferentSequences) {
    RandomSource a(1), b(2);
    EXPECT_NE(Draws(a, 50), Draws(b, 50));
    // Fails if default construction falls back to a fixed seed.
    RandomSource c, d;
    EXPECT_NE(Draws(c, 50), Draws(d, 50));
}

TEST(RandomSource, RangeStaysInsideAndReachesBothEnds) {
    struct Case {
        int minInclusive, maxExclusive;
        bool everyValueSeen;  // small enough to expect every value within the draws
    };
    const std::vector<Case> cases = {
        {0, 100, true},
        {-5, 5, true},
        {7, 8, true},
        {0, 2, true},
        {-10, -3, true},
        {INT_MIN, INT_MAX, false},
        {INT_MIN, INT_MIN + 3, true},
        {INT_MAX - 3, INT_MAX, true},
    };
    RandomSource source(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.minInclusive << ", " << c.maxExclusive << ")");
        std::map<int, int> seen;
        // With 100 possible values, a given one is missed by all 5000 draws with a probability of
        // 0.99^5000, about 1e-22.
        for (int i = 0; i < 5000; ++i) {
            int r = source.Range(c.minInclusive, c.maxExclusive);
            ASSERT_GE(r, c.minInclusive);
            ASSERT_LT(r, c.maxExclusive);
            ++seen[r];
        }
        if (c.everyValueSeen) {
            // Widened before subtracting, since a span such as INT_MIN to INT_MAX does not fit an
            // int; {-10, -3} expects 7.
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.maxExclusive) - c.minInclusive);
        }
    }
}

TEST(RandomSource, AnEmptyRangeGivesItsMinimum) {
    RandomSource source(3);
    // Reversed bounds count as empty too, and must not be swapped.
    for (auto [minInclusive, maxExclusive] : std::vector<std::pair<int, int>>{{3, 3}, {5, 2}, {INT_MAX, INT_MIN}})
        EXPECT_EQ(source.Range(minInclusive, maxExclusive), minInclusive);
}

TEST(RandomSource, PercentDrawsAreUniform) {
    // The app compares draws in 0..99 with thresholds such as 20, 40 and 50.
    RandomSource source(99);
    constexpr int Draws = 200000;
    std::vector<int> counts(100);
    for (int i = 0; i < Draws; ++i) ++counts[source.Range(0, 100)];
    double chiSquare = 0;
    // Each bucket expects 2000 hits; a count of 2100 adds 100 * 100 / 2000 = 5.
    for (int count : counts) chiSquare += (count - Draws / 100.0) * (count - Draws / 100.0) / (Draws / 100.0);
    // 99 degrees of freedom: 148 is the 0.1 % critical value.
    EXPECT_LT(chiSquare, 148.0);
}

TEST(RandomSource, ValuesLieInTheHalfOpenUnitInterval) {
    RandomSource source(5);
    double sum = 0;
    float smallest = 1, largest = 0;
    constexpr int Draws = 100000;
    for (int i = 0; i < Draws; ++i) {
        float v = source.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    // The mean of this many uniform draws has a standard error near 0.0009, so 0.005 leaves ample
    // room.
    EXPECT_NEAR(sum / Draws, 0.5, 0.005);
    EXPECT_LT(smallest, 0.001f);
    EXPECT_GT(largest, 0.999f);
}

}  // namespace
}  // namespace engine

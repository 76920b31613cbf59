#pragma once
// Seedable random numbers. Random is the process-wide source the app draws from; RandomSource
// is the same thing as an object, for code that wants a sequence of its own. Both are meant for
// the main thread but lock anyway, so a stray draw from a worker is safe.

#include <cstdint>
#include <mutex>
#include <random>

namespace engine {

class RandomSource {
public:
    RandomSource();  // seeded from std::random_device
    explicit RandomSource(std::uint64_t seed);
    RandomSource(const RandomSource&) = delete;
    RandomSource& operator=(const RandomSource&) = delete;

    // Restarts the sequence: equal seeds give equal sequences of draws.
    void Seed(std::uint64_t seed);
    // A uniform integer with minInclusive <= r < maxExclusive; minInclusive when the range is
    // empty (maxExclusive <= minInclusive).
    int Range(int minInclusive, int maxExclusive);
    // A uniform float in [0, 1), in steps of 2^-24.
    float Value();

private:
    std::mutex _mutex;
    std::mt19937_64 _engine;
};

class Random {
public:
    static void Seed(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);  // as RandomSource::Range
    static float Value();                                  // as RandomSource::Value
};

}  // namespace engine

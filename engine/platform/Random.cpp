/*
 * Draws random integers and floats from a 64-bit Mersenne Twister guarded by a mutex. The static
 * Random functions forward to one shared source, created on first use with a fresh seed.
 */
#include "engine/platform/Random.h"

namespace engine {
namespace {

std::uint64_t FreshSeed() {
    std::random_device device;
    // Each device draw gives 32 bits; one fills the upper half, the other the lower.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

RandomSource& Shared() {
    static RandomSource source;
    return source;
}

}  // namespace

RandomSource::RandomSource() : _engine(FreshSeed()) {}

RandomSource::RandomSource(std::uint64_t seed) : _engine(seed) {}

void RandomSource::Seed(std::uint64_t seed) {
    std::lock_guard lock(_mutex);
    _engine.seed(seed);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(0, 6) draws 0 to 5. The check
    // above keeps the subtraction from overflowing.
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    std::lock_guard lock(_mutex);
    return distribution(_engine);
}

float RandomSource::Value() {
    std::uint64_t bits;
    {
        std::lock_guard lock(_mutex);
        bits = _engine();
    }
    // The top 24 bits fill a float's mantissa exactly, so the result can never round up to 1.
    return static_cast<float>(bits >> 40) * 0x1.0p-24f;
}

void Random::Seed(std::uint64_t seed) { Shared().Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
float Random::Value() { return Shared().Value(); }

}  // namespace engine

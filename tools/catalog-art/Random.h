#pragma once
// A small seeded generator whose sequence is the same on every platform and library (the
// standard distributions are not), so a seed always paints the same picture.

#include <cstdint>
#include <string_view>

namespace art {

class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }  // [0, 1)
    float Range(float low, float high) { return low + (high - low) * Unit(); }
    int Int(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }  // inclusive
    bool Chance(float probability) { return Unit() < probability; }

private:
    std::uint64_t _state;
};

// A seed from a text and a number (FNV-1a, then mixed), for "the third screenshot of X".
inline std::uint64_t SeedOf(std::uint64_t base, std::string_view text, std::uint64_t index = 0) {
    std::uint64_t hash = 0xCBF29CE484222325ull ^ base;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    Random mix(hash ^ (index * 0x9E3779B97F4A7C15ull));
    return mix.Next();
}

}  // namespace art

#pragma once
// Vector2: a point or a size on the logical screen or in a rectangle's space, in logical pixels.

#include <cmath>

namespace engine {

struct Vector2 {
    float X = 0, Y = 0;
    constexpr Vector2 operator+(Vector2 o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vector2 operator*(float s) const { return {X * s, Y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    // The distance from the origin.
    float Length() const { return std::sqrt(X * X + Y * Y); }
};

}  // namespace engine

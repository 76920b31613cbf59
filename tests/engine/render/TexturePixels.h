#pragma once
// Reading a decoded texture back in tests, and the plain colours the render tests paint with.

#include <array>
#include <cstddef>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace test {

// The straight RGBA bytes of pixel (x, y).
inline std::array<int, 4> PixelOf(const engine::Texture& t, int x, int y) {
    const auto& p = *t.Pixels();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(t.Width()) + static_cast<size_t>(x)) * 4;
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

inline constexpr engine::Color Red = engine::Color::FromRgba8(255, 0, 0);
inline constexpr engine::Color Green = engine::Color::FromRgba8(0, 255, 0);
inline constexpr engine::Color Blue = engine::Color::FromRgba8(0, 0, 255);

}  // namespace test

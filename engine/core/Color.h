#pragma once
// Colours and rectangles shared by the UI, text and render halves of the engine (points are
// engine/core/Vector2.h).

#include <cstdint>

#include "engine/core/Vector2.h"

namespace engine {

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    float R = 1, G = 1, B = 1, A = 1;

    static constexpr Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // 0xRRGGBB or 0xRRGGBBAA when `hasAlpha`.
    static constexpr Color FromHex(uint32_t hex, bool hasAlpha = false) {
        return hasAlpha ? FromRgba8(hex >> 24, (hex >> 16) & 0xff, (hex >> 8) & 0xff, hex & 0xff)
                        : FromRgba8((hex >> 16) & 0xff, (hex >> 8) & 0xff, hex & 0xff);
    }
    constexpr Color WithAlpha(float a) const { return {R, G, B, a}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle on the logical screen: pixels, origin top-left, y down.
struct ScreenRect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    constexpr float Right() const { return X + Width; }
    constexpr float Bottom() const { return Y + Height; }
    constexpr bool Contains(Vector2 p) const { return p.X >= X && p.X < Right() && p.Y >= Y && p.Y < Bottom(); }
    constexpr bool Overlaps(const ScreenRect& o) const {
        return X < o.Right() && o.X < Right() && Y < o.Bottom() && o.Y < Bottom();
    }
    constexpr ScreenRect Intersect(const ScreenRect& o) const {
        float x0 = X > o.X ? X : o.X, y0 = Y > o.Y ? Y : o.Y;
        float x1 = Right() < o.Right() ? Right() : o.Right(), y1 = Bottom() < o.Bottom() ? Bottom() : o.Bottom();
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
    constexpr bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    constexpr bool operator==(const ScreenRect&) const = default;
};

// The logical screen every layout and tour speaks in; back ends scale it to fit. It is the
// phone's 1080 x 1920 unless a window host makes it follow a taller window's aspect (a taller
// screen) or a wider one's (a wider screen), through engine::Screen::SetSize, which also lays
// the UI out again.
inline constexpr float DefaultLogicalScreenWidth = 1080;
inline constexpr float DefaultLogicalScreenHeight = 1920;
// Logical pixels; main thread.
float LogicalScreenWidth();
float LogicalScreenHeight();
// Only the values: Screen::SetSize is the call that also tells the UI.
void SetLogicalScreenSize(float width, float height);

}  // namespace engine

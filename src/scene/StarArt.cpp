/*
 * Draws a strip of five equal stars as a sprite, without a general painter. The star's corners are
 * laid out once in a unit cell, and each pixel of one cell is tested at a grid of sample points to
 * get its coverage. That single coverage map is then repeated across the strip as the alpha of a
 * uniform colour.
 */
#include "scene/StarArt.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace app::starart {

namespace {

struct Point {
    double X, Y;
};

// The ten corners of a star centred in a unit cell, its top point up.
std::array<Point, 10> StarCorners() {
    constexpr double Pi = 3.14159265358979323846;
    // Around the centre height of 0.53 used below, the top tip lies at 0.06 and the lower tips at
    // about 0.91, which leaves similar margins above and below.
    constexpr double Outer = 0.47, Inner = 0.47 * 0.45;
    std::array<Point, 10> corners{};
    for (int i = 0; i < 10; ++i) {
        const double angle = -Pi / 2 + i * Pi / 5;
        const double radius = i % 2 == 0 ? Outer : Inner;
        corners[i] = {0.5 + radius * std::cos(angle), 0.53 + radius * std::sin(angle)};
    }
    return corners;
}

// Even-odd test of a point against a closed polygon.
template <size_t N>
bool Inside(const std::array<Point, N>& polygon, Point p) {
    bool inside = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const Point a = polygon[i], b = polygon[j];
        // An edge counts only when its ends lie on different sides of p.Y, so the divisor is never
        // zero.
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
    }
    return inside;
}

}  // namespace

engine::SpritePtr FiveStars(engine::Color color, int cell) {
    constexpr int Samples = 4;  // per axis and pixel
    const std::array<Point, 10> star = StarCorners();
    // One cell's coverage, reused for the five stars.
    std::vector<uint8_t> coverage(static_cast<size_t>(cell) * static_cast<size_t>(cell));
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
            int hits = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx)
                    hits += Inside(star, {(x + (sx + 0.5) / Samples) / cell, (y + (sy + 0.5) / Samples) / cell});
            // 16 hits give 255 and 8 give 127, as the integer division rounds down.
            coverage[static_cast<size_t>(y) * static_cast<size_t>(cell) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(hits * 255 / (Samples * Samples));
        }
    const int width = cell * 5;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(cell) * 4);
    // There is no clamp here, so colour channels are expected within 0 to 1.
    const auto channel = [](float value) { return static_cast<uint8_t>(std::lround(value * 255)); };
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            px[0] = channel(color.R);
            px[1] = channel(color.G);
            px[2] = channel(color.B);
            // The shape lives in alpha alone; clear pixels carry the colour too. x % cell maps
            // each column back into the one cell.
            px[3] = static_cast<uint8_t>(
                coverage[static_cast<size_t>(y) * static_cast<size_t>(cell) + static_cast<size_t>(x % cell)] * color.A);
        }
    return engine::Sprite::Create(std::make_shared<engine::Texture>(width, cell, std::move(pixels)), "stars");
}

}  // namespace app::starart

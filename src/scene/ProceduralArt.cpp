#include "scene/ProceduralArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "scene/Theme.h"

namespace app::art {

namespace {

struct Point {
    double X, Y;
};

// A filled shape in unit coordinates (0..1 across the picture, y down) with its colour.
struct Shape {
    std::vector<Point> Corners;
    engine::Color Fill;
};

// Even-odd test of a point against a closed polygon.
bool Inside(const std::vector<Point>& polygon, Point p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i], b = polygon[j];
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
    }
    return inside;
}

// Paints the shapes in order (later ones over earlier ones) into a width × height picture on a
// clear background, with 4 × 4 samples a pixel for smooth edges.
std::vector<uint8_t> Paint(const std::vector<Shape>& shapes, int width, int height) {
    constexpr int Samples = 4;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied sums over the samples
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const Point p{(x + (sx + 0.5) / Samples) / width, (y + (sy + 0.5) / Samples) / height};
                    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape)
                        if (Inside(shape->Corners, p)) {
                            r += shape->Fill.R * shape->Fill.A;
                            g += shape->Fill.G * shape->Fill.A;
                            b += shape->Fill.B * shape->Fill.A;
                            a += shape->Fill.A;
                            break;
                        }
                }
            uint8_t* px = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            const float count = Samples * Samples;
            const auto channel = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
            // Straight colour: the premultiplied sum over the covered share.
            px[0] = channel(a > 0 ? r / a : 0);
            px[1] = channel(a > 0 ? g / a : 0);
            px[2] = channel(a > 0 ? b / a : 0);
            px[3] = channel(a / count);
        }
    return pixels;
}

engine::SpritePtr ToSprite(std::vector<uint8_t> pixels, int width, int height, const char* key) {
    return engine::Sprite::Create(std::make_shared<engine::Texture>(width, height, std::move(pixels)), key);
}

// The ten corners of a star centred in the cell [left, left + cellWidth) of a row, its top point
// up; coordinates as fractions of the whole row.
std::vector<Point> StarCorners(double left, double cellWidth) {
    constexpr double Pi = 3.14159265358979323846;
    constexpr double Outer = 0.47, Inner = 0.47 * 0.45;
    std::vector<Point> corners;
    for (int i = 0; i < 10; ++i) {
        const double angle = -Pi / 2 + i * Pi / 5;
        const double radius = i % 2 == 0 ? Outer : Inner;
        corners.push_back({left + cellWidth * (0.5 + radius * std::cos(angle)), 0.53 + radius * std::sin(angle)});
    }
    return corners;
}

// A rectangle with rounded corners, as a polygon.
std::vector<Point> RoundedSquare(double inset, double radius) {
    constexpr double Pi = 3.14159265358979323846;
    constexpr int Steps = 12;  // per corner
    const double lo = inset + radius, hi = 1 - inset - radius;
    const Point centres[] = {{hi, lo}, {hi, hi}, {lo, hi}, {lo, lo}};
    std::vector<Point> corners;
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= Steps; ++i) {
            const double angle = -Pi / 2 + (c + static_cast<double>(i) / Steps) * Pi / 2;
            corners.push_back({centres[c].X + radius * std::cos(angle), centres[c].Y + radius * std::sin(angle)});
        }
    return corners;
}

}  // namespace

engine::SpritePtr FiveStars(engine::Color color, int cell) {
    std::vector<Shape> stars;
    for (int i = 0; i < 5; ++i) stars.push_back({StarCorners(i / 5.0, 1 / 5.0), color});
    return ToSprite(Paint(stars, cell * 5, cell), cell * 5, cell, "stars");
}

engine::SpritePtr BlockEmblem(int size) {
    // The block seen from above one corner: a top rhombus over two side faces meeting at the
    // front edge; the grass hangs a little down the sides.
    const Point top{0.5, 0.2}, left{0.2, 0.36}, right{0.8, 0.36}, front{0.5, 0.52};
    const Point leftBottom{0.2, 0.7}, rightBottom{0.8, 0.7}, frontBottom{0.5, 0.86};
    const double grass = 0.09;
    const auto down = [](Point p, double by) { return Point{p.X, p.Y + by}; };
    const std::vector<Shape> shapes = {
        {RoundedSquare(0.02, 0.16), theme::Primary},
        {{left, front, frontBottom, leftBottom}, engine::Color::FromHex(0x8A5A2B)},
        {{front, right, rightBottom, frontBottom}, engine::Color::FromHex(0x6B4320)},
        {{left, front, down(front, grass), down(left, grass)}, engine::Color::FromHex(0x5FAE3E)},
        {{front, right, down(right, grass), down(front, grass)}, engine::Color::FromHex(0x4E9632)},
        {{top, right, front, left}, engine::Color::FromHex(0x7BC74F)},
    };
    return ToSprite(Paint(shapes, size, size), size, size, "emblem");
}

}  // namespace app::art

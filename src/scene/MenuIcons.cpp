/*
 * Paints the menu's icons from simple shapes and keeps each finished sprite for later requests.
 * MenuIconSprite looks up the kind, colour and size, and on a miss has PaintIcon draw on a fresh
 * square canvas. All coordinates are fractions of the side `s`, with y growing downwards, so one
 * description serves every size. Shapes painted later lie over earlier ones, which the marks drawn
 * in white rely on.
 */
#include "scene/MenuIcons.h"

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "scene/Painter.h"

namespace app::art {

using engine::Color;
using engine::Vector2;

namespace {

// A ring of radius `r` around (cx, cy), `width` thick.
paint::Distance Ring(float cx, float cy, float r, float width) {
    // Negative inside the band, positive outside it. With r = 38 and width = 9 the band runs from
    // 33.5 to 42.5: a point 40 from the centre gives |40 - 38| - 4.5 = -2.5, so it is painted.
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2; };
}

void PaintIcon(paint::Painter& p, MenuIcon kind, Color color, float s) {
    // For a side of 100 pixels this is 9 pixels.
    const float line = 0.09f * s;  // the stroke weight every icon shares
    switch (kind) {
        case MenuIcon::Favourites:
            p.HeartShape(0.5f * s, 0.52f * s, 0.78f * s, color);
            break;
        case MenuIcon::Categories: {
            // Four rounded tiles in a square: the catalog's shelves.
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 2; ++column) {
                    // The columns start at 0.14 and 0.53 and are 0.33 wide, so they end at 0.47
                    // and 0.86. That leaves a gap of 0.06 between the tiles and the same margin of
                    // 0.14 on both sides; the rows work alike.
                    const float x = (0.14f + 0.39f * static_cast<float>(column)) * s;
                    const float y = (0.14f + 0.39f * static_cast<float>(row)) * s;
                    p.RoundedRect(x, y, x + 0.33f * s, y + 0.33f * s, 0.06f * s, color);
                }
            break;
        }
        case MenuIcon::Instructions: {
            // An "i" in a ring.
            p.Fill(Ring(0.5f * s, 0.5f * s, 0.38f * s, line), color, 0, 0, s, s);
            p.Circle(0.5f * s, 0.31f * s, 0.065f * s, color);
            p.Line({0.5f * s, 0.45f * s}, {0.5f * s, 0.7f * s}, line * 1.1f, color);
            break;
        }
        case MenuIcon::Privacy: {
            // A shield with a tick.
            p.Fill(paint::Outline({{0.5f * s, 0.1f * s},
                                   {0.84f * s, 0.22f * s},
                                   {0.8f * s, 0.55f * s},
                                   {0.5f * s, 0.9f * s},
                                   {0.2f * s, 0.55f * s},
                                   {0.16f * s, 0.22f * s}}),
                   color, 0, 0, s, s);
            // White whatever `color` is, and painted after the shield, which would otherwise cover
            // it.
            const Color tick = Color::White();
            p.Line({0.35f * s, 0.5f * s}, {0.46f * s, 0.62f * s}, line, tick);
            p.Line({0.46f * s, 0.62f * s}, {0.66f * s, 0.38f * s}, line, tick);
            break;
        }
        case MenuIcon::Settings: {
            // A gear: eight teeth around a wheel with a hole.
            const float c = 0.5f * s;
            for (int i = 0; i < 8; ++i) {
                // Steps of 45 degrees: i = 0 points right and i = 2 points down, as y grows
                // downwards.
                const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
                p.Line({c + 0.2f * s * std::cos(a), c + 0.2f * s * std::sin(a)},
                       {c + 0.38f * s * std::cos(a), c + 0.38f * s * std::sin(a)}, 0.15f * s, color);
            }
            // A ring of radius 0.2 and width 0.2 covers 0.1 to 0.3 from the centre. The teeth
            // start at 0.2, within the ring, so they join it without a gap and leave the hole
            // clear.
            p.Fill(Ring(c, c, 0.2f * s, 0.2f * s), color, 0, 0, s, s);
            break;
        }
        case MenuIcon::Contact: {
            // An envelope: a rounded card with its flap drawn in white.
            p.RoundedRect(0.1f * s, 0.24f * s, 0.9f * s, 0.76f * s, 0.07f * s, color);
            const Color flap = Color::White();
            p.Line({0.2f * s, 0.34f * s}, {0.5f * s, 0.55f * s}, line * 0.8f, flap);
            p.Line({0.5f * s, 0.55f * s}, {0.8f * s, 0.34f * s}, line * 0.8f, flap);
            break;
        }
        case MenuIcon::MyAddons: {
            // An arrow down into an open tray: the files that came and went.
            p.Line({0.5f * s, 0.12f * s}, {0.5f * s, 0.58f * s}, line, color);
            p.Line({0.3f * s, 0.4f * s}, {0.5f * s, 0.6f * s}, line, color);
            p.Line({0.5f * s, 0.6f * s}, {0.7f * s, 0.4f * s}, line, color);
            // Left side, bottom and right side; the top stays open for the arrow.
            p.Line({0.14f * s, 0.6f * s}, {0.14f * s, 0.86f * s}, line, color);
            p.Line({0.14f * s, 0.86f * s}, {0.86f * s, 0.86f * s}, line, color);
            p.Line({0.86f * s, 0.86f * s}, {0.86f * s, 0.6f * s}, line, color);
            break;
        }
        case MenuIcon::AllAddons: {
            // A list: three lines, each a dot and a bar.
            for (int row = 0; row < 3; ++row) {
                // The rows lie at 0.24, 0.5 and 0.76, evenly around the middle.
                const float y = (0.24f + 0.26f * static_cast<float>(row)) * s;
                p.Circle(0.2f * s, y, 0.075f * s, color);
                // The corner radius is half the bar's height of 0.12, which makes its ends fully
                // round.
                p.RoundedRect(0.36f * s, y - 0.06f * s, 0.88f * s, y + 0.06f * s, 0.06f * s, color);
            }
            break;
        }
        case MenuIcon::Share: {
            // Three dots joined: one at the left, two at the right.
            const Vector2 left{0.24f * s, 0.5f * s}, top{0.74f * s, 0.24f * s}, bottom{0.74f * s, 0.76f * s};
            p.Line(left, top, line * 0.9f, color);
            p.Line(left, bottom, line * 0.9f, color);
            // The lines run from centre to centre, and the dots cover their ends.
            for (const Vector2& dot : {left, top, bottom}) p.Circle(dot.X, dot.Y, 0.13f * s, color);
            break;
        }
        case MenuIcon::Rate: {
            // A five-pointed star.
            std::vector<Vector2> points;
            for (int i = 0; i < 10; ++i) {
                // Starts straight up and turns 36 degrees a step, with tips at even i and notches
                // at odd i. The first tip is at y = 0.54 - 0.44 = 0.1 and the lowest tips, at i =
                // 4 and 6, are near 0.9, so a centre at 0.54 leaves equal room above and below.
                const float a = -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
                const float r = (i % 2 == 0 ? 0.44f : 0.19f) * s;
                points.push_back({0.5f * s + r * std::cos(a), 0.54f * s + r * std::sin(a)});
            }
            // The star has notches, so it is filled as a general outline and not as a convex
            // shape.
            p.Fill(paint::Outline(points), color, 0, 0, s, s);
            break;
        }
    }
}

}  // namespace

engine::SpritePtr MenuIconSprite(MenuIcon kind, Color color, int size) {
    static std::map<std::tuple<int, float, float, float, float, int>, engine::SpritePtr> painted;
    // A new key gets a null sprite here. The reference points into the map, so the assignment
    // below fills the entry itself, and the next call with the same kind, colour and size returns
    // it without painting.
    engine::SpritePtr& sprite = painted[{static_cast<int>(kind), color.R, color.G, color.B, color.A, size}];
    if (!sprite) {
        paint::Painter painter(size, size);
        PaintIcon(painter, kind, color, static_cast<float>(size));
        sprite = engine::Sprite::Create(painter.ToTexture(), "menu-icon");
    }
    return sprite;
}

}  // namespace app::art

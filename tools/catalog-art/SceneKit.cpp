/*
 * Draws the parts that scenes are put together from: skies, land, water, buildings, plants,
 * figures and animals. Each function paints straight onto the Painter's canvas, back to front, so
 * the order of its calls decides what covers what. Sizes are given in units of 1/360 of the
 * picture's height and turned into pixels by U or Px, which keeps proportions at any resolution.
 * Random choices come from the Shot generator, and each draw moves it on, so adding, removing or
 * reordering one changes whatever is drawn after it. A Terrain is made first, may be flattened,
 * and is then asked for its height by what stands on it.
 */
#include "SceneKit.h"

#include <algorithm>
#include <cmath>

namespace art::kit {
namespace {

constexpr float Pi = 3.14159265f;

const Color White = Rgb(0xFFFFFF);
const Color Trunk = Rgb(0x7A5230);
const Color Glass = Rgb(0xFFE08A);  // lit window

}  // namespace

// The values are the colour at the top of the sky, the colour at the horizon, the colour of the
// sun or moon, and whether it is night. Day leaves the switch and takes the return at the end,
// which also gives the function a result for a value outside the enumeration.
SkyLook LookOf(Light light) {
    switch (light) {
        case Light::Sunset:
            return {Rgb(0x3E4A9A), Rgb(0xFFAE73), Rgb(0xFFD98A), false};
        case Light::Dawn:
            return {Rgb(0x78AEE0), Rgb(0xFCDCCB), Rgb(0xFFF1D6), false};
        case Light::Night:
            return {Rgb(0x0A1230), Rgb(0x2B3F78), Rgb(0xF4F1DE), true};
        case Light::Day:
            break;
    }
    return {Rgb(0x3F8FDA), Rgb(0xC4E7F7), Rgb(0xFFF6C2), false};
}

// Style depends on the style seed alone, so pictures that share it draw the same values from it.
// The shot seed is mixed with the style seed, so that equal shot numbers under different styles do
// not start the same sequence. U is the size of one unit in pixels: 1 for a picture 360 pixels
// high, 2 for one of 720.
Painter::Painter(Canvas& canvas, std::uint64_t styleSeed, std::uint64_t shotSeed)
    : C(canvas),
      Style(styleSeed),
      Shot(shotSeed ^ (styleSeed * 0x9E3779B97F4A7C15ull)),
      W(static_cast<float>(canvas.Width())),
      H(static_cast<float>(canvas.Height())),
      U(static_cast<float>(canvas.Height()) / 360.0f) {}

float Painter::Snap(float pixels) { return std::round(pixels); }

// ---- sky ---------------------------------------------------------------------------------

void DrawStars(Painter& p, int count, float bottom) {
    // Stars fade towards the horizon: at y = 0 a star keeps its full random opacity, at `bottom`
    // only 1 - 0.6 = 40% of it.
    for (int i = 0; i < count; ++i) {
        float x = p.Shot.Range(0, p.W), y = p.Shot.Range(0, bottom);
        float r = p.Px(p.Shot.Range(0.5f, 1.4f));
        p.C.FillCircle(x, y, r, White, p.Shot.Range(0.35f, 0.95f) * (1 - 0.6f * y / bottom));
    }
}

void DrawCloud(Painter& p, float x, float y, float size, Color color, float opacity) {
    // `size` is in units while x and y are pixels. The flat underside lies 0.9 of the size below
    // y.
    const float s = p.Px(size);
    const float base = y + 0.9f * s;
    // One shape, so that overlapping puffs do not darken where they meet: a flat-bottomed band
    // with three round puffs on it.
    p.C.FillShape(
        x - 2.4f * s, y - 1.4f * s, x + 2.4f * s, base + 1,
        [&](float px, float py) {
            // In a signed distance the minimum joins two shapes and the maximum cuts one by
            // another. This first part is a bar with round ends, 0.45 s in radius, whose lowest
            // edge just touches `base`; every part is cut off at `base` with py - base.
            float d =
                std::max(std::hypot(std::max(std::fabs(px - x) - 1.6f * s, 0.0f), py - (base - 0.45f * s)) - 0.45f * s,
                         py - base);
            d = std::min(d, std::max(std::hypot(px - (x - 1.0f * s), py - (y + 0.25f * s)) - 0.75f * s, py - base));
            d = std::min(d, std::max(std::hypot(px - (x + 0.1f * s), py - (y - 0.15f * s)) - 1.0f * s, py - base));
            d = std::min(d, std::max(std::hypot(px - (x + 1.2f * s), py - (y + 0.35f * s)) - 0.6f * s, py - base));
            return d;
        },
        color, opacity);
    // A slightly darker strip along the underside gives the cloud some weight.
    p.C.FillRoundedRect(x - 1.9f * s, base - 0.22f * s, x + 1.9f * s, base, 0.11f * s, Scale(color, 0.94f),
                        opacity * 0.6f);
}

void DrawSky(Painter& p, float horizon, int clouds) {
    SkyLook look = LookOf(p.Time);
    p.C.VerticalGradient(0, horizon, look.Top, look.Horizon);
    // Below the horizon the canvas gets the horizon's colour, so a gap between sky and land does
    // not show the canvas's first fill.
    p.C.FillRect(0, horizon, p.W, p.H, look.Horizon);
    const float sunX = p.Shot.Range(0.15f, 0.85f) * p.W;
    // The moon hangs 50 to 110 units below the top edge, wherever the horizon is; the sun stands
    // 60 to 170 units above the horizon.
    const float sunY = look.IsNight ? p.Px(p.Shot.Range(50, 110)) : horizon - p.Px(p.Shot.Range(60, 170));
    if (look.IsNight) {
        // The number of stars follows the area of the sky in pixels: 90 for 640 × 240, and 360 for
        // 1280 × 480.
        DrawStars(p, static_cast<int>(90 * p.W * horizon / (640.0f * 240.0f)), horizon);
        p.C.Glow(sunX, sunY, p.Px(70), look.Sun, 0.25f);
        p.C.FillCircle(sunX, sunY, p.Px(20), look.Sun);
        // Two darker spots, both well inside the disc of 20 units, serve as craters.
        p.C.FillCircle(sunX - p.Px(6), sunY - p.Px(4), p.Px(4.5f), Scale(look.Sun, 0.88f));
        p.C.FillCircle(sunX + p.Px(7), sunY + p.Px(6), p.Px(3), Scale(look.Sun, 0.9f));
    } else {
        float glow = p.Time == Light::Sunset ? 0.75f : 0.5f;
        p.C.Glow(sunX, sunY, p.Px(120), look.Sun, glow);
        p.C.FillCircle(sunX, sunY, p.Px(p.Time == Light::Sunset ? 26 : 20), Scale(look.Sun, 1.15f));
    }
    const Color cloud = look.IsNight ? Mix(look.Top, White, 0.25f) : Mix(look.Horizon, White, 0.8f);
    for (int i = 0; i < clouds; ++i) {
        // Each cloud has its own slot across the width, which keeps clouds from gathering in one
        // place. With 4 clouds on 640 pixels a slot is 160 wide, and the second cloud lands
        // between 176 and 304.
        float x = (i + p.Shot.Range(0.1f, 0.9f)) * p.W / std::max(clouds, 1);
        float y = p.Shot.Range(0.12f, 0.5f) * horizon;
        DrawCloud(p, x, y, p.Shot.Range(11, 19), cloud, look.IsNight ? 0.5f : 0.92f);
    }
}

// ---- land --------------------------------------------------------------------------------

namespace {

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Paints everything below the outline `top(x)` (pixels), anti-aliased along it; `shade(x, y,
// top, slope)` gives each pixel's colour, slope being the outline's rise in pixels per pixel
// (positive where it falls to the right).
template <typename Top, typename Shade>
void FillBelow(Painter& p, Top top, Shade shade) {
    // Works column by column and asks for the outline at pixel centres. `top` is also called one
    // pixel to the left and right of the picture, so it must accept x slightly below 0 and above
    // the width.
    const int width = p.C.Width(), height = p.C.Height();
    for (int x = 0; x < width; ++x) {
        const float centre = static_cast<float>(x) + 0.5f;
        const float t = top(centre);
        const float slope = (top(centre + 1) - top(centre - 1)) / 2;
        // Starts in the row the outline passes through, or in row 0 when the outline lies above
        // the picture.
        for (int y = std::max(0, static_cast<int>(std::floor(t))); y < height; ++y) {
            // The share of this row below the outline: with the outline at 100.3, row 100 is
            // covered 0.7 and row 101 fully.
            const float coverage = std::clamp(static_cast<float>(y) + 1 - t, 0.0f, 1.0f);
            if (coverage > 0) p.C.Blend(x, y, shade(static_cast<float>(y), t, slope), coverage);
        }
    }
}

}  // namespace

void DrawRidge(Painter& p, float base, float amplitude, Color color) {
    // Two waves of random phase and length are added. Their weights, 0.6 and 0.4, sum to 1, so the
    // wave stays within -1 to 1 and the outline between base - amplitude and base.
    const float phase1 = p.Shot.Range(0, 2 * Pi), phase2 = p.Shot.Range(0, 2 * Pi);
    const float f1 = p.Shot.Range(1.5f, 3.0f), f2 = p.Shot.Range(4.0f, 7.0f);
    FillBelow(
        p,
        [&](float x) {
            const float t = x / p.W;
            const float wave = 0.6f * std::sin(t * f1 * Pi + phase1) + 0.4f * std::sin(t * f2 * Pi + phase2);
            return base - amplitude * (0.5f + 0.5f * wave);
        },
        [&](float, float, float) { return color; });
}

float Terrain::TopAt(float x) const {
    // Without this check size() - 1 would wrap around to a huge number for an empty terrain.
    if (Top.empty()) return 0;
    // Positions left of the first sample or right of the last take that sample's height.
    const float at = std::clamp(x / Step, 0.0f, static_cast<float>(Top.size() - 1));
    const auto i = static_cast<std::size_t>(at);
    if (i + 1 >= Top.size()) return Top.back();
    // Heights between samples lie on a straight line: at 2.25 steps the result is three quarters
    // of Top[2] and one quarter of Top[3].
    const float f = at - static_cast<float>(i);
    return Top[i] + (Top[i + 1] - Top[i]) * f;
}

Terrain MakeTerrain(Painter& p, float base, float amplitude) {
    Terrain terrain;
    // Two samples more than the width needs put the last one at least a step beyond the right
    // edge, so the slope there comes from real samples and not from a clamped height.
    const int samples = static_cast<int>(std::ceil(p.W / terrain.Step)) + 2;
    const float phase1 = p.Shot.Range(0, 2 * Pi), phase2 = p.Shot.Range(0, 2 * Pi);
    const float f1 = p.Shot.Range(1.0f, 2.2f), f2 = p.Shot.Range(3.0f, 5.0f);
    for (int i = 0; i < samples; ++i) {
        float t = static_cast<float>(i) * terrain.Step / p.W;
        // Unlike a ridge, the land swings to both sides of `base`, by up to `amplitude` each way.
        float wave = 0.65f * std::sin(t * f1 * Pi + phase1) + 0.35f * std::sin(t * f2 * Pi + phase2);
        terrain.Top.push_back(base - amplitude * wave);
    }
    return terrain;
}

void Flatten(Terrain& terrain, float x0, float x1) {
    // The height at the middle is read before Reshape changes the samples. y runs down, so this is
    // a pixel row and not a height above something.
    const float level = terrain.TopAt((x0 + x1) / 2);
    // The hills ease into the level over half its width on each side.
    const float ease = std::max(terrain.Step, (x1 - x0) / 2);
    terrain.Reshape([&](float x, float top) {
        // Zero inside the strip, otherwise the distance to its nearer edge. For a strip from 100
        // to 200 with an ease of 50, x = 225 is 25 outside and keeps half of its old difference,
        // and from 250 on nothing changes.
        const float outside = x < x0 ? x0 - x : (x > x1 ? x - x1 : 0.0f);
        return level + (top - level) * SmoothStep(outside / ease);
    });
}

void DrawTerrain(Painter& p, const Terrain& terrain, const GroundLook& look) {
    // The rim is never thinner than a pixel, so it does not vanish in small pictures.
    const float rim = std::max(1.0f, p.Px(1.5f)), shadeDepth = p.Px(14);
    FillBelow(
        p, [&](float x) { return terrain.TopAt(x); },
        [&](float y, float top, float slope) {
            // Deeper ground turns to the body colour; just under the surface, slopes facing the
            // light (rising to the right) are a little lighter and slopes turned away a little
            // darker; a soft sheen runs along the crest.
            const float depth = std::clamp((y - top) / std::max(1.0f, p.H - top), 0.0f, 1.0f);
            Color c = Mix(look.Top, look.Body, std::pow(depth, 0.8f));
            // The effect of the slope fades with depth: full at the surface, about 37% at 14 units
            // below it.
            const float nearSurface = std::exp(-(y - top) / shadeDepth);
            // The clamp limits the change in brightness to 0.8 × 0.15 = 12% either way, however
            // steep the hill is. A slope that rises to the right is negative, since y runs down,
            // and so comes out lighter.
            c = Scale(c, 1 - 0.8f * nearSurface * std::clamp(slope, -0.15f, 0.15f));
            if (y - top < rim) c = Mix(c, Scale(look.Top, 1.1f), 0.6f);
            return c;
        });
}

void DrawWater(Painter& p, float level, float x0, float x1, Color surface, Color deep, float opacity,
               const Terrain* bed) {
    // An empty or reversed span paints nothing and takes no random numbers.
    if (x1 <= x0) return;
    if (bed) {
        // Only between the surface and the sea floor, so that the water meets the shore along it.
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(p.C.Width(), static_cast<int>(std::ceil(x1)));
             ++x) {
            // The floor is read at the pixel's centre, as FillBelow does when it paints the land,
            // so that the two edges meet.
            const float floor = bed->TopAt(static_cast<float>(x) + 0.5f);
            for (int y = static_cast<int>(std::floor(level)); y < std::min(p.C.Height(), static_cast<int>(floor) + 1);
                 ++y) {
                // Softens both edges at once. With the surface at 200.4 and the floor at 203.5,
                // row 200 is covered 0.6, rows 201 and 202 fully, and row 203 by half. Where the
                // land stands above the surface the value is 0 or less and nothing is painted.
                const float coverage =
                    std::clamp(std::min(static_cast<float>(y) + 1 - level, floor - static_cast<float>(y)), 0.0f, 1.0f);
                if (coverage > 0)
                    p.C.Blend(x, y, Mix(surface, deep, (static_cast<float>(y) - level) / std::max(1.0f, p.H - level)),
                              opacity * coverage);
            }
        }
    } else {
        // Without a bed the water is painted as rectangles one row high, down to the bottom of the
        // picture; the first is cut at `level`.
        for (float y = std::floor(level); y < p.H; ++y)
            p.C.FillRect(x0, std::max(y, level), x1, y + 1,
                         Mix(surface, deep, (y - level) / std::max(1.0f, p.H - level)), opacity);
    }
    p.C.FillRect(x0, level, x1, level + std::max(1.0f, p.Px(2)), Scale(surface, 1.25f), 0.8f);
    // The number of streaks follows the width of the water in pixels: 14 for 640, 7 for 320.
    const int streaks = static_cast<int>(14 * (x1 - x0) / 640);
    for (int i = 0; i < streaks; ++i) {
        float y = p.Shot.Range(level + p.Px(6), p.H - p.Px(4));
        // A streak is cut short at the right end of the water, so it does not run onto the shore.
        float x = p.Shot.Range(x0, x1), length = std::min(p.Px(p.Shot.Range(14, 50)), x1 - x);
        // Skips streaks that would touch the sea floor at either end, with 3 units to spare. The
        // random values are drawn before this test, so a skipped streak does not change those
        // after it.
        if (bed && y > std::min(bed->TopAt(x), bed->TopAt(x + length)) - p.Px(3)) continue;
        p.C.Line(x, y, x + length, y, std::max(1.0f, p.Px(1.6f)), White, 0.22f);
    }
}

// ---- buildings ---------------------------------------------------------------------------

void DrawHouse(Painter& p, float x, float ground, float scale, Color wall, Color roof, bool snowy) {
    // The measures below are in units times s, with x at the middle of the house and `ground` at
    // its foot. At scale 1 the walls are 74 units wide and 50 high.
    const float s = p.U * scale;
    const float w = 74 * s, h = 50 * s;
    const float left = x - w / 2, right = x + w / 2, top = ground - h;
    const bool night = p.Time == Light::Night;
    p.C.FillRect(left, top, right, ground, wall);
    // Thin dark lines every 8 units suggest boards. They are at least a pixel thick, so they
    // survive at small scales.
    for (float y = top + 8 * s; y < ground; y += 8 * s)
        p.C.FillRect(left, y, right, y + std::max(1.0f, s), Scale(wall, 0.88f));
    p.C.FillRect(left, top, left + 7 * s, ground, Scale(wall, 0.68f));
    p.C.FillRect(right - 7 * s, top, right, ground, Scale(wall, 0.68f));
    // Door and windows.
    p.C.FillRect(x - 8 * s, ground - 28 * s, x + 8 * s, ground, Rgb(0x5B3A21));
    p.C.FillRect(x + 3 * s, ground - 15 * s, x + 5.5f * s, ground - 12.5f * s, Rgb(0xE0C070));
    // One window on each side of the door: frame, then pane, then the bar across it. At night the
    // pane is lit, and its glow is painted last so that it falls on the wall around it.
    for (float side : {-1.0f, 1.0f}) {
        float cx = x + side * 23 * s;
        p.C.FillRect(cx - 8 * s, top + 13 * s, cx + 8 * s, top + 29 * s, Scale(wall, 0.6f));
        Color pane = night ? Glass : Rgb(0xA8D8F0);
        p.C.FillRect(cx - 6 * s, top + 15 * s, cx + 6 * s, top + 27 * s, pane);
        p.C.FillRect(cx - 0.8f * s, top + 15 * s, cx + 0.8f * s, top + 27 * s, Scale(wall, 0.6f));
        if (night) p.C.Glow(cx, top + 21 * s, 22 * s, Glass, 0.35f);
    }
    // Chimney, then the roof over it.
    p.C.FillRect(right - 22 * s, top - 34 * s, right - 12 * s, top - 8 * s, Rgb(0x8C8C8C));
    // Smoke shows only without snow and not at night. The three puffs drift right as they rise and
    // grow from 4 to 7 units in radius.
    if (!snowy && !night)
        for (int puff = 0; puff < 3; ++puff)
            p.C.FillCircle(right - 17 * s + puff * 6 * s, top - 40 * s - puff * 9 * s, (4 + puff * 1.5f) * s, White,
                           0.45f);
    p.C.FillPolygon({{left - 9 * s, top + 2 * s}, {right + 9 * s, top + 2 * s}, {x, top - 36 * s}}, roof);
    // A darker strip along the lower edge of the roof gives the eaves some thickness.
    p.C.FillPolygon({{left - 9 * s, top + 2 * s},
                     {right + 9 * s, top + 2 * s},
                     {right + 4 * s, top - 3 * s},
                     {left - 4 * s, top - 3 * s}},
                    Scale(roof, 0.75f));
    if (snowy)
        p.C.FillPolygon({{x - 26 * s, top - 22 * s}, {x + 26 * s, top - 22 * s}, {x, top - 36 * s}}, Rgb(0xF4F8FC));
}

void DrawVilla(Painter& p, float x, float ground, float scale, Color accent) {
    // The upper floor is set back on the left, which leaves a terrace there; the rail at the end
    // of the function runs along it.
    const float s = p.U * scale;
    const Color wall = Rgb(0xF3F1EA), frame = Rgb(0x555B66);
    const Color pane = p.Time == Light::Night ? Glass : Rgb(0x8FC9E8);
    p.C.FillRect(x - 70 * s, ground - 46 * s, x + 70 * s, ground, wall);
    p.C.FillRect(x - 40 * s, ground - 86 * s, x + 56 * s, ground - 46 * s, wall);
    p.C.FillRect(x - 76 * s, ground - 50 * s, x + 76 * s, ground - 44 * s, Scale(wall, 0.8f));
    p.C.FillRect(x - 46 * s, ground - 90 * s, x + 62 * s, ground - 84 * s, Scale(wall, 0.8f));
    // Three windows, centred at -46, -12 and 22 units, leave room on the right for the door at 52
    // to 66.
    for (int i = 0; i < 3; ++i) {
        float cx = x - 46 * s + i * 34 * s;
        p.C.FillRect(cx - 13 * s, ground - 40 * s, cx + 13 * s, ground - 4 * s, frame);
        p.C.FillRect(cx - 11 * s, ground - 38 * s, cx + 11 * s, ground - 6 * s, pane);
        // A slanted pale band with low opacity reads as a reflection on the glass.
        p.C.FillPolygon({{cx - 11 * s, ground - 14 * s},
                         {cx + 2 * s, ground - 38 * s},
                         {cx + 8 * s, ground - 38 * s},
                         {cx - 5 * s, ground - 6 * s}},
                        White, 0.25f);
    }
    p.C.FillRect(x - 30 * s, ground - 80 * s, x + 46 * s, ground - 54 * s, frame);
    p.C.FillRect(x - 28 * s, ground - 78 * s, x + 44 * s, ground - 56 * s, pane);
    p.C.FillRect(x + 52 * s, ground - 40 * s, x + 66 * s, ground, accent);
    p.C.FillRect(x - 76 * s, ground - 54 * s, x - 40 * s, ground - 52 * s, frame);
}

void DrawCastle(Painter& p, float x, float ground, float scale, Color stone, Color roof, Color flag) {
    const float s = p.U * scale;
    const Color dark = Scale(stone, 0.7f);
    // Draws a joint under each course of 9 units and upright joints every 16, shifted by 8 in
    // every other course. Upright joints are drawn upwards from the course's lower line, so a rest
    // at the bottom lower than 9 units gets none: a wall of 70 units has 7 full courses and 7
    // units left plain.
    auto bricks = [&](float l, float t, float r, float b) {
        int row = 0;
        for (float y = t + 9 * s; y < b; y += 9 * s, ++row) {
            p.C.FillRect(l, y, r, y + std::max(1.0f, s), dark, 0.5f);
            for (float bx = l + (row % 2 ? 8 : 16) * s; bx < r; bx += 16 * s)
                p.C.FillRect(bx, y - 9 * s, bx + std::max(1.0f, s), y, dark, 0.4f);
        }
    };
    auto battlements = [&](float l, float r, float t) {
        // Teeth are 7 units wide and start every 12. The half pixel in the test allows for
        // rounding, so a last tooth that just fits is not lost.
        for (float bx = l; bx + 6 * s <= r + 0.5f; bx += 12 * s) p.C.FillRect(bx, t - 8 * s, bx + 7 * s, t, stone);
    };
    // `width` and `height` arrive in pixels, already multiplied by s. The tower stands on the
    // ground and its roof rises 1.1 times its width above the wall.
    auto tower = [&](float cx, float width, float height) {
        float l = cx - width / 2, r = cx + width / 2, t = ground - height;
        p.C.FillRect(l, t, r, ground, stone);
        bricks(l, t, r, ground);
        p.C.FillRect(l - 3 * s, t - 3 * s, r + 3 * s, t + 3 * s, Scale(stone, 0.85f));
        p.C.FillPolygon({{l - 5 * s, t - 3 * s}, {r + 5 * s, t - 3 * s}, {cx, t - width * 1.1f}}, roof);
        // Part of the roof's right side is painted again in a darker shade, which makes the cone
        // look round.
        p.C.FillPolygon({{cx, t - width * 1.1f}, {r + 5 * s, t - 3 * s}, {cx + width * 0.2f, t - 3 * s}},
                        Scale(roof, 0.8f));
        float pole = t - width * 1.1f;
        p.C.Line(cx, pole, cx, pole - 18 * s, std::max(1.0f, 1.5f * s), Rgb(0x4A3B2A));
        p.C.FillPolygon({{cx, pole - 18 * s}, {cx + 14 * s, pole - 14 * s}, {cx, pole - 10 * s}}, flag);
        // Windows start 16 units below the wall's top, follow every 26 and stop 30 above the
        // ground: a tower of 128 units gets four, one of 100 gets three.
        for (float wy = t + 16 * s; wy < ground - 30 * s; wy += 26 * s)
            p.C.FillRoundedRect(cx - 2.5f * s, wy, cx + 2.5f * s, wy + 10 * s, 2.5f * s,
                                p.Time == Light::Night ? Glass : Rgb(0x2A2A33));
    };
    // The wall comes first, so that the towers cover its ends and its middle; the gate is painted
    // over the middle tower.
    p.C.FillRect(x - 100 * s, ground - 70 * s, x + 100 * s, ground, stone);
    bricks(x - 100 * s, ground - 70 * s, x + 100 * s, ground);
    battlements(x - 100 * s, x + 100 * s, ground - 70 * s);
    tower(x, 46 * s, 128 * s);
    tower(x - 104 * s, 36 * s, 100 * s);
    tower(x + 104 * s, 36 * s, 100 * s);
    // The corner radius is half the width, so the top is a full arch. The rectangle goes 18 units
    // below the ground to keep the sides straight down to the ground line.
    p.C.FillRoundedRect(x - 18 * s, ground - 44 * s, x + 18 * s, ground + 18 * s, 18 * s, Rgb(0x2B2420));
    for (float gx = x - 12 * s; gx <= x + 12 * s; gx += 6 * s)
        p.C.Line(gx, ground - 40 * s, gx, ground, std::max(1.0f, 1.4f * s), Rgb(0x5E5548));
}

void DrawFence(Painter& p, float x0, float x1, const Terrain& terrain, Color wood) {
    const float s = p.U;
    // A post stands every 14 units, each on the land at its own place.
    for (float x = x0; x <= x1; x += 14 * s) {
        float g = terrain.TopAt(x);
        p.C.FillRect(x - 2 * s, g - 18 * s, x + 2 * s, g, wood);
        // No rails after the last post, so they do not stick out beyond x1.
        if (x + 14 * s <= x1) {
            // The smaller y is the higher ground. Rails run level at that height, so on a slope
            // they are not buried at the upper post.
            float g2 = std::min(g, terrain.TopAt(x + 14 * s));
            p.C.FillRect(x, g2 - 15 * s, x + 14 * s, g2 - 12 * s, Scale(wood, 0.9f));
            p.C.FillRect(x, g2 - 8 * s, x + 14 * s, g2 - 5 * s, Scale(wood, 0.9f));
        }
    }
}

void DrawFlowers(Painter& p, const Terrain& terrain, int count, float hue) {
    for (int i = 0; i < count; ++i) {
        float x = p.Shot.Range(0, p.W);
        // Each flower takes its height from the land at its own x; the stem and the square blossom
        // grow with the same random size.
        float g = terrain.TopAt(x);
        float size = p.Px(p.Shot.Range(2, 3.5f));
        p.C.FillRect(x - p.Px(0.6f), g - size * 2.5f, x + p.Px(0.6f), g, Rgb(0x3C7A2E));
        // The hue strays up to 40 degrees to either side of the one asked for.
        p.C.FillRect(x - size, g - size * 3.4f, x + size, g - size * 1.6f,
                     Hsv(hue + p.Shot.Range(-40, 40), 0.6f, 1.0f));
    }
}

// ---- plants ------------------------------------------------------------------------------

void DrawTree(Painter& p, float x, float ground, float scale, Color leaves) {
    // The trunk comes first and the crown covers its upper end. The darker puffs precede the main
    // ones, so they show only at the lower edge.
    const float s = p.U * scale;
    p.C.FillRoundedRect(x - 5 * s, ground - 40 * s, x + 5 * s, ground, 3 * s, Trunk);
    p.C.FillRect(x - 5 * s, ground - 34 * s, x - 2 * s, ground, Scale(Trunk, 0.8f));
    // A round crown of a few overlapping puffs, shaded below and lit on the upper left.
    p.C.FillCircle(x - 15 * s, ground - 50 * s, 18 * s, Scale(leaves, 0.86f));
    p.C.FillCircle(x + 15 * s, ground - 52 * s, 19 * s, Scale(leaves, 0.86f));
    p.C.FillCircle(x, ground - 70 * s, 26 * s, leaves);
    p.C.FillCircle(x - 17 * s, ground - 62 * s, 16 * s, leaves);
    p.C.FillCircle(x + 16 * s, ground - 64 * s, 17 * s, leaves);
    p.C.FillCircle(x - 7 * s, ground - 80 * s, 12 * s, Scale(leaves, 1.1f), 0.8f);
}

void DrawPine(Painter& p, float x, float ground, float scale, Color needles, bool snowy) {
    const float s = p.U * scale;
    p.C.FillRect(x - 4 * s, ground - 20 * s, x + 4 * s, ground, Trunk);
    for (int tier = 0; tier < 3; ++tier) {
        // Higher tiers are smaller and overlap the one below: tier 0 spans 14 to 48 units above
        // the ground, tier 1 spans 36 to 67 and tier 2 spans 58 to 86. The half widths are 30, 23
        // and 16.
        float base = ground - (14 + tier * 22) * s, half = (30 - tier * 7) * s, tip = base - (34 - tier * 3) * s;
        p.C.FillPolygon({{x - half, base}, {x + half, base}, {x, tip}}, Scale(needles, 1 + tier * 0.05f));
        // The right half is painted again in a darker shade, as if the light came from the left.
        p.C.FillPolygon({{x, base}, {x + half, base}, {x, tip}}, Scale(needles, 0.85f + tier * 0.05f));
        // The snow covers the upper 45% of each tier. Using the same factor for width and height
        // puts its lower corners on the tier's edges.
        if (snowy)
            p.C.FillPolygon({{x - half * 0.45f, tip + (base - tip) * 0.45f},
                             {x + half * 0.45f, tip + (base - tip) * 0.45f},
                             {x, tip}},
                            Rgb(0xF4F8FC));
    }
}

void DrawPalm(Painter& p, float x, float ground, float scale) {
    const float s = p.U * scale;
    // One draw decides both the direction and the strength of the bend; at 1 the crown ends 22
    // units to the right.
    const float lean = p.Shot.Range(-1, 1);
    float cx = x, cy = ground;
    for (int i = 0; i < 7; ++i) {
        // The bend grows with the square of the segment's number, so the trunk leaves the ground
        // almost upright: at full lean the first joint is off by 22 / 49, about 0.45 units, the
        // seventh by 22.
        float nx = x + lean * 22 * s * (i + 1) * (i + 1) / 49.0f, ny = ground - (i + 1) * 12 * s;
        p.C.Line(cx, cy, nx, ny, 8 * s, i % 2 ? Rgb(0x9C7A4A) : Rgb(0x8A6A3E));
        // The next segment starts where this one ended; after the loop the point is the crown,
        // from which the leaves grow.
        cx = nx, cy = ny;
    }
    const Color leaf = Rgb(0x3E9B4A);
    for (int i = 0; i < 6; ++i) {
        // Spreads six leaves evenly around straight up, 0.55 radians apart, the outermost about 79
        // degrees to each side.
        float angle = -Pi / 2 + (i - 2.5f) * 0.55f;
        float dx = std::cos(angle), dy = std::sin(angle);
        float mx = cx + dx * 24 * s, my = cy + dy * 18 * s + 4 * s;
        // The outer half of a leaf adds 22 units downwards, more than the 10 it can rise, so every
        // tip hangs below the crown.
        float ex = cx + dx * 44 * s, ey = cy + dy * 10 * s + 22 * s;
        p.C.Line(cx, cy, mx, my, 8 * s, i % 2 ? leaf : Scale(leaf, 0.85f));
        p.C.Line(mx, my, ex, ey, 5 * s, i % 2 ? leaf : Scale(leaf, 0.85f));
    }
    p.C.FillCircle(cx - 3 * s, cy + 4 * s, 3.5f * s, Rgb(0x6B4A2A));
    p.C.FillCircle(cx + 4 * s, cy + 5 * s, 3.5f * s, Rgb(0x6B4A2A));
}

void DrawCactus(Painter& p, float x, float ground, float scale) {
    // Each arm is an upright piece with a short bar that reaches into the trunk. The pieces share
    // one colour, so their overlaps do not show.
    const float s = p.U * scale;
    const Color green = Rgb(0x4E9A52);
    p.C.FillRoundedRect(x - 7 * s, ground - 56 * s, x + 7 * s, ground, 5 * s, green);
    p.C.FillRoundedRect(x - 20 * s, ground - 40 * s, x - 12 * s, ground - 18 * s, 4 * s, green);
    p.C.FillRect(x - 20 * s, ground - 24 * s, x - 6 * s, ground - 17 * s, green);
    p.C.FillRoundedRect(x + 12 * s, ground - 46 * s, x + 20 * s, ground - 28 * s, 4 * s, green);
    p.C.FillRect(x + 6 * s, ground - 34 * s, x + 20 * s, ground - 27 * s, green);
    p.C.FillRect(x - 1 * s, ground - 52 * s, x + 1 * s, ground - 4 * s, Scale(green, 0.8f));
}

// ---- figures -----------------------------------------------------------------------------

namespace {

// Signed distance to an axis-aligned ellipse, close enough for edges a pixel wide.
float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry) {
    // Scales the point so that the ellipse becomes a circle of radius 1, then turns the result
    // back into pixels with the smaller radius. It is zero exactly on the edge and exact
    // everywhere for a circle. Neither radius may be 0.
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
}

// Two dark eyes with a glint and a small smile, for a face centred at (x, y) of radius `r`.
void DrawFace(Painter& p, float x, float y, float r, Color ink, bool smile) {
    // All measures are shares of r, so a face fits a head of any size. The glint sits to the upper
    // right in both eyes, as from one light.
    for (float side : {-1.0f, 1.0f}) {
        p.C.FillCircle(x + side * r * 0.36f, y, r * 0.13f, ink);
        p.C.FillCircle(x + side * r * 0.36f + r * 0.04f, y - r * 0.05f, r * 0.045f, White, 0.9f);
    }
    if (smile) {
        p.C.Line(x - r * 0.2f, y + r * 0.36f, x, y + r * 0.45f, r * 0.08f, ink, 0.8f);
        p.C.Line(x, y + r * 0.45f, x + r * 0.2f, y + r * 0.36f, r * 0.08f, ink, 0.8f);
    }
}

}  // namespace

void DrawCharacter(Painter& p, float x, float ground, float scale, const Outfit& o, float armSwing) {
    // Heights are built up from the ground: hip at 42 units, shoulders at 82, the middle of the
    // head at 101. The figure is painted from the back: pack, legs, body, arms with what they
    // hold, then neck and head.
    const float s = p.U * scale;
    const float hip = ground - 42 * s, shoulder = hip - 40 * s, headR = 17 * s, headY = shoulder - 19 * s;
    const Color ink = Rgb(0x2A2A40);
    if (o.HeadKind == Outfit::Head::Visor)  // the air pack behind the suit
        p.C.FillRoundedRect(x - 22 * s, shoulder - 2 * s, x + 22 * s, hip - 6 * s, 10 * s, Scale(o.Pants, 0.85f));
    // Legs in a slight stride, with rounded shoes.
    for (float side : {-1.0f, 1.0f}) {
        // The feet move outwards with the swing: 9 units from the middle at 0, 12 at 1.
        const float foot = x + side * (9 + armSwing * 3) * s;
        p.C.Line(x + side * 8 * s, hip - 2 * s, foot, ground - 6 * s, 13 * s,
                 side < 0 ? o.Pants : Scale(o.Pants, 0.9f));
        p.C.FillEllipse(foot + side * 2 * s, ground - 4 * s, 9.5f * s, 5 * s, o.Shoes);
    }
    // The body: a rounded torso, narrower at the waist.
    p.C.FillShape(
        x - 24 * s, shoulder - 2 * s, x + 24 * s, hip + 6 * s,
        [&](float px, float py) {
            // 0 at the shoulders and 1 at the hip, so the half width shrinks from 20 to 16 units.
            // The clamp keeps it at 16 below the hip.
            const float t = std::clamp((py - shoulder) / (hip - shoulder), 0.0f, 1.0f);
            const float half = (20 - 4 * t) * s;
            return std::max(std::fabs(px - x) - half, std::max(shoulder - py, py - hip - 4 * s));
        },
        o.Shirt);
    p.C.FillRoundedRect(x - 17 * s, hip - 5 * s, x + 17 * s, hip + 1 * s, 3 * s, Scale(o.Pants, 0.7f));
    if (o.HeadKind == Outfit::Head::Hood)
        p.C.Line(x - 16 * s, shoulder + 6 * s, x + 16 * s, hip - 8 * s, 5 * s, o.Extra);  // a sash
    if (o.HeadKind == Outfit::Head::Robot) {
        p.C.FillCircle(x, shoulder + 18 * s, 8 * s, Scale(o.Shirt, 1.2f));
        p.C.Glow(x, shoulder + 18 * s, 12 * s, Rgb(0x6FF0FF), 0.7f);
    }
    if (o.HeadKind == Outfit::Head::Helmet)
        for (float side : {-1.0f, 1.0f}) p.C.FillCircle(x + side * 18 * s, shoulder + 5 * s, 9 * s, o.Extra);
    // Arms swing about the shoulders, bending a little at the elbow.
    for (float side : {-1.0f, 1.0f}) {
        // The angle changes sign with the side, so the arms mirror each other and a positive swing
        // moves both outwards. Even at 0 the upper arm leans out by 0.15 radians and the forearm
        // back in by 0.1.
        const float angle = side * armSwing * 0.6f;
        const float ax = x + side * 19 * s, ay = shoulder + 7 * s;
        const float mx = ax + std::sin(angle + side * 0.15f) * 20 * s, my = ay + std::cos(angle) * 20 * s;
        const float ex = mx + std::sin(angle - side * 0.1f) * 19 * s, ey = my + std::cos(angle) * 19 * s;
        const Color sleeve = side < 0 ? o.Shirt : Scale(o.Shirt, 0.92f);
        p.C.Line(ax, ay, mx, my, 11 * s, sleeve);
        p.C.Line(mx, my, ex, ey, 10 * s, sleeve);
        p.C.FillCircle(ex, ey + 1 * s, 5.5f * s, o.HeadKind == Outfit::Head::Robot ? o.Extra : o.Skin);
        // Only the arm on the right of the picture holds something. It is painted after both arms
        // and before the head, so the head covers it where they meet.
        if (side > 0 && o.Holds != Outfit::Held::None) {
            const Color handle = Rgb(0x8A6A3E);
            if (o.Holds == Outfit::Held::Sword) {
                p.C.Line(ex, ey, ex + 10 * s, ey - 40 * s, 5 * s, Rgb(0xDDE3EA));
                p.C.Line(ex + 5 * s, ey - 20 * s, ex + 10 * s, ey - 40 * s, 2 * s, White, 0.6f);
                p.C.Line(ex - 7 * s, ey - 3 * s, ex + 8 * s, ey + 1 * s, 4 * s, Rgb(0xC89A3A));
            } else if (o.Holds == Outfit::Held::Tool) {
                p.C.Line(ex - 2 * s, ey + 8 * s, ex + 9 * s, ey - 38 * s, 3.5f * s, handle);
                // Three prongs that spread a little towards their tips; the bar under them joins
                // them to the handle.
                for (float prong : {-6.0f, 0.0f, 6.0f})
                    p.C.Line(ex + 9 * s + prong * s, ey - 38 * s, ex + 10 * s + prong * 1.2f * s, ey - 50 * s, 2 * s,
                             Rgb(0xA0A4AA));
                p.C.Line(ex + 3 * s, ey - 38 * s, ex + 15 * s, ey - 38 * s, 2.5f * s, Rgb(0xA0A4AA));
            } else {
                // Any other value gets a pole with a three-cornered flag in the outfit's Extra
                // colour.
                p.C.Line(ex, ey + 6 * s, ex + 8 * s, ey - 40 * s, 3 * s, handle);
                p.C.FillPolygon({{ex + 8 * s, ey - 40 * s}, {ex + 32 * s, ey - 33 * s}, {ex + 6 * s, ey - 26 * s}},
                                o.Extra);
            }
        }
    }
    // Neck and a round head.
    p.C.FillRoundedRect(x - 5 * s, shoulder - 6 * s, x + 5 * s, shoulder + 3 * s, 3 * s,
                        o.HeadKind == Outfit::Head::Robot ? Scale(o.Extra, 0.8f) : Scale(o.Skin, 0.92f));
    const Color face = o.HeadKind == Outfit::Head::Robot ? o.Extra : o.Skin;
    switch (o.HeadKind) {
        // Both kinds get the same head, hair and face; the hat is then painted on top.
        case Outfit::Head::Hair:
        case Outfit::Head::Hat: {
            p.C.FillCircle(x, headY, headR, face);
            // Hair over the crown, a fringe sweeping to one side.
            p.C.FillShape(
                x - headR - 3 * s, headY - headR - 3 * s, x + headR + 3 * s, headY + 4 * s,
                [&](float px, float py) {
                    // The hair is the part of a slightly larger circle that lies either above the
                    // slanted fringe or at the sides above the middle of the head. The fringe ends
                    // 5 units above the middle at x and 2 units lower for every 8 to the right.
                    const float crown = std::hypot(px - x, py - headY) - headR - 1.5f * s;
                    const float fringe = py - (headY - 5 * s + (px - x) * 0.25f);
                    const float sides = std::max(headR * 0.78f - std::fabs(px - x), py - headY);
                    return std::max(crown, std::min(fringe, sides));
                },
                o.Hair);
            DrawFace(p, x, headY + 2 * s, headR, ink, true);
            p.C.FillEllipse(x - headR * 0.62f, headY + headR * 0.42f, 3 * s, 2 * s, Rgb(0xF08A7A), 0.35f);
            p.C.FillEllipse(x + headR * 0.62f, headY + headR * 0.42f, 3 * s, 2 * s, Rgb(0xF08A7A), 0.35f);
            if (o.HeadKind == Outfit::Head::Hat) {
                // The brim sits half a head radius above the middle, clear of the eyes. The crown
                // of the hat is an ellipse cut off at the brim.
                const float brim = headY - headR * 0.5f;
                p.C.FillEllipse(x, brim, headR + 13 * s, 5 * s, o.Extra);
                p.C.FillShape(
                    x - headR, brim - headR, x + headR, brim + 1,
                    [&](float px, float py) {
                        return std::max(EllipseDistance(px, py, x, brim, headR * 0.8f, headR * 0.85f), py - brim);
                    },
                    o.Extra);
                p.C.FillRect(x - headR * 0.8f, brim - 5 * s, x + headR * 0.8f, brim - 1.5f * s, Scale(o.Extra, 0.72f));
            }
            break;
        }
        case Outfit::Head::Helmet: {
            // A round helm with a visor slit, a ridge and a plume.
            p.C.FillEllipse(x - 6 * s, headY - headR - 8 * s, 14 * s, 7 * s, Rgb(0xC8443A));
            p.C.FillCircle(x, headY, headR + 2.5f * s, o.Extra);
            p.C.FillShape(
                x - headR - 3 * s, headY - headR - 3 * s, x + headR + 3 * s, headY + headR + 3 * s,
                [&](float px, float py) {
                    // Keeps the helmet's circle from 4 units left of the middle to its right edge,
                    // for a darker side away from the light.
                    return std::max(std::hypot(px - x, py - headY) - headR - 2.5f * s, -(px - x) - 4 * s);
                },
                Scale(o.Extra, 0.9f));
            p.C.FillRoundedRect(x - headR * 0.8f, headY - 2 * s, x + headR * 0.8f, headY + 4 * s, 3 * s, Rgb(0x2A2E38));
            p.C.FillRoundedRect(x - 2 * s, headY + 4 * s, x + 2 * s, headY + headR * 0.85f, 2 * s,
                                Scale(o.Extra, 0.75f));
            p.C.FillEllipse(x - headR * 0.45f, headY - headR * 0.5f, 4 * s, 2.5f * s, White, 0.5f);
            break;
        }
        case Outfit::Head::Hood: {
            p.C.FillCircle(x, headY, headR + 2 * s, o.Extra);
            // Only a strip of skin with the eyes shows, so DrawFace with its smile is not used.
            p.C.FillRoundedRect(x - headR * 0.85f, headY - 5 * s, x + headR * 0.85f, headY + 5 * s, 5 * s, o.Skin);
            for (float side : {-1.0f, 1.0f}) p.C.FillEllipse(x + side * 6 * s, headY, 2.6f * s, 2 * s, ink);
            // The hood's tails flutter behind.
            p.C.Line(x + headR * 0.7f, headY - 2 * s, x + headR + 14 * s, headY + 4 * s, 4 * s, Rgb(0xC8443A));
            p.C.Line(x + headR * 0.7f, headY, x + headR + 10 * s, headY + 10 * s, 4 * s, Rgb(0xC8443A));
            break;
        }
        case Outfit::Head::Visor: {
            // A round glass helmet over a tinted visor.
            p.C.FillCircle(x, headY, headR + 6 * s, o.Shirt);
            p.C.FillEllipse(x, headY + 1 * s, headR * 0.85f, headR * 0.7f, o.Extra);
            p.C.FillEllipse(x - headR * 0.35f, headY - headR * 0.25f, headR * 0.28f, headR * 0.14f, White, 0.55f);
            p.C.FillRoundedRect(x - headR - 2 * s, shoulder - 4 * s, x + headR + 2 * s, shoulder + 2 * s, 3 * s,
                                Scale(o.Shirt, 0.85f));
            break;
        }
        case Outfit::Head::Robot: {
            p.C.Line(x, headY - headR, x, headY - headR - 12 * s, 2 * s, Scale(o.Extra, 0.7f));
            p.C.FillCircle(x, headY - headR - 13 * s, 3.5f * s, Rgb(0xFF5A4A));
            for (float side : {-1.0f, 1.0f})
                p.C.FillCircle(x + side * (headR + 2 * s), headY, 4.5f * s, Scale(o.Extra, 0.75f));
            p.C.FillEllipse(x, headY, headR + 2 * s, headR, face);
            p.C.FillRoundedRect(x - headR * 0.72f, headY - headR * 0.45f, x + headR * 0.72f, headY + headR * 0.5f,
                                headR * 0.4f, Rgb(0x1E2A3A));
            for (float side : {-1.0f, 1.0f}) {
                // The glow goes under the bright dot, which keeps the eye crisp.
                p.C.Glow(x + side * 6 * s, headY - 1 * s, 6 * s, Rgb(0x6FF0FF), 0.8f);
                p.C.FillCircle(x + side * 6 * s, headY - 1 * s, 2.6f * s, Rgb(0xC8FCFF));
            }
            p.C.Line(x - 4 * s, headY + 5 * s, x + 4 * s, headY + 5 * s, 1.6f * s, Rgb(0x6FF0FF));
            break;
        }
    }
}

void DrawGiant(Painter& p, float x, float ground, float scale, Color hide, Color moss) {
    const float s = p.U * scale;
    const Color shade = Scale(hide, 0.78f);
    // Stout legs and broad feet.
    for (float side : {-1.0f, 1.0f}) {
        p.C.Line(x + side * 18 * s, ground - 30 * s, x + side * 22 * s, ground - 8 * s, 20 * s, shade);
        p.C.FillEllipse(x + side * 25 * s, ground - 5 * s, 17 * s, 7 * s, Scale(hide, 0.65f));
    }
    // A pear-shaped body, heavy below, a lighter belly.
    p.C.FillShape(
        x - 60 * s, ground - 130 * s, x + 60 * s, ground - 16 * s,
        [&](float px, float py) {
            // The minimum joins the two ellipses into one shape, so their overlap shows no seam.
            return std::min(EllipseDistance(px, py, x, ground - 62 * s, 46 * s, 44 * s),
                            EllipseDistance(px, py, x, ground - 100 * s, 34 * s, 30 * s));
        },
        hide);
    p.C.FillEllipse(x + 4 * s, ground - 56 * s, 28 * s, 30 * s, Mix(hide, Rgb(0xE8E0A0), 0.3f));
    // Long arms hanging to the knees with round fists.
    for (float side : {-1.0f, 1.0f}) {
        p.C.Line(x + side * 36 * s, ground - 104 * s, x + side * 54 * s, ground - 66 * s, 16 * s, shade);
        p.C.Line(x + side * 54 * s, ground - 66 * s, x + side * 56 * s, ground - 36 * s, 15 * s, shade);
        p.C.FillCircle(x + side * 56 * s, ground - 30 * s, 11 * s, Scale(hide, 0.9f));
    }
    // The head sits low between the shoulders.
    const float hy = ground - 122 * s;
    p.C.FillEllipse(x, hy, 24 * s, 20 * s, hide);
    for (float side : {-1.0f, 1.0f}) {
        p.C.Glow(x + side * 9 * s, hy - 3 * s, 11 * s, Rgb(0xD8FF6A), 0.7f);
        p.C.FillEllipse(x + side * 9 * s, hy - 3 * s, 4 * s, 3.2f * s, Rgb(0xF2FFB0));
        // Tusks pointing up. Their lower ends lie where the mouth is painted afterwards, so they
        // seem to grow out of it.
        p.C.FillPolygon(
            {{x + side * 8 * s, hy + 8 * s}, {x + side * 4 * s, hy + 8 * s}, {x + side * 6 * s, hy + 3 * s}},
            Rgb(0xF4EED8));
    }
    p.C.FillRoundedRect(x - 10 * s, hy + 7 * s, x + 10 * s, hy + 10 * s, 1.5f * s, Rgb(0x1E2A1A));
    // Moss hangs over the shoulders and the crown.
    for (int i = 0; i < 7; ++i) {
        // Seven tufts in an arc: the middle one is 132 units above the ground, and each step
        // outwards is 8 lower, down to 108. Every second tuft also gets a hanging strand.
        const float mx = x + (i - 3) * 11 * s, my = ground - (132 - std::abs(i - 3) * 8) * s;
        p.C.FillEllipse(mx, my, 8 * s, 5 * s, moss);
        if (i % 2 == 0) p.C.FillEllipse(mx, my + 8 * s, 2.5f * s, 7 * s, moss);
    }
}

void DrawAnimal(Painter& p, float x, float ground, float scale, Beast kind, Color coat, bool facingLeft) {
    const float s = p.U * scale;
    // Mirrors the animal: with -1, a point 26 units in front of the middle lands 26 to the left of
    // x. The helpers below pass positions through X and Y; code that calls the canvas directly
    // must do the same or apply `dir` itself.
    const float dir = facingLeft ? -1.0f : 1.0f;
    // Everything below in units, x forward from the middle, y up from the ground (negative).
    auto X = [&](float ux) { return x + dir * ux * s; };
    auto Y = [&](float uy) { return ground + uy * s; };
    auto ellipse = [&](float cx, float cy, float rx, float ry, Color c, float opacity = 1) {
        p.C.FillEllipse(X(cx), Y(cy), rx * s, ry * s, c, opacity);
    };
    auto circle = [&](float cx, float cy, float r, Color c) { p.C.FillCircle(X(cx), Y(cy), r * s, c); };
    auto line = [&](float x0, float y0, float x1, float y1, float w, Color c) {
        p.C.Line(X(x0), Y(y0), X(x1), Y(y1), w * s, c);
    };
    // Takes the points by value, as it changes them to pixels. Mirroring reverses their winding
    // order, which FillPolygon accepts.
    auto poly = [&](std::vector<Point> points, Color c) {
        for (Point& point : points) point = {X(point.X), Y(point.Y)};
        p.C.FillPolygon(points, c);
    };
    // Patches of another colour that stay on the body ellipse.
    auto patch = [&](float bx, float by, float brx, float bry, float cx, float cy, float rx, float ry, Color c) {
        // The maximum keeps only what lies in both the patch and the body. The first four numbers
        // must therefore match the ellipse the body was drawn with, or the patch is cut along the
        // wrong edge. Two extra pixels around the box leave room for the soft edge.
        p.C.FillShape(
            X(cx) - rx * s - 2, Y(cy) - ry * s - 2, X(cx) + rx * s + 2, Y(cy) + ry * s + 2,
            [&](float px, float py) {
                return std::max(EllipseDistance(px, py, X(cx), Y(cy), rx * s, ry * s),
                                EllipseDistance(px, py, X(bx), Y(by), brx * s, bry * s));
            },
            c);
    };
    // The glint sits forward and up, so it changes sides when the animal faces left.
    auto eye = [&](float cx, float cy, float r) {
        circle(cx, cy, r, Rgb(0x1E1E28));
        circle(cx + 0.35f * r, cy - 0.35f * r, r * 0.38f, White);
    };
    const Color dark = Scale(coat, 0.72f);
    const Color ink = Rgb(0x1E1E28);
    // Seen from above its legs and without the shared side view, so it is drawn here and returns
    // before the switch.
    if (kind == Beast::Crawler) {
        for (int leg = 0; leg < 4; ++leg)
            for (float side : {-1.0f, 1.0f}) {
                // Four leg positions at -15, -5, 5 and 15 units, each with a leg to both sides
                // that rises to a knee and then drops to the ground.
                float lx = x + (leg - 1.5f) * 10 * s;
                p.C.Line(lx, ground - 14 * s, lx + side * 18 * s, ground - 22 * s, 3 * s, dark);
                p.C.Line(lx + side * 18 * s, ground - 22 * s, lx + side * 24 * s, ground, 3 * s, dark);
            }
        p.C.FillEllipse(x, ground - 16 * s, 26 * s, 14 * s, coat);
        p.C.FillEllipse(x + dir * 26 * s, ground - 18 * s, 12 * s, 10 * s, Scale(coat, 1.1f));
        for (float e : {-4.0f, 4.0f}) {
            // The eyes lie 28 and 32 units forward, the nearer one slightly higher.
            p.C.Glow(x + dir * (30 + e * 0.5f) * s, ground - 20 * s + e * s * 0.3f, 6 * s, Rgb(0xFF3030), 0.8f);
            p.C.FillCircle(x + dir * (30 + e * 0.5f) * s, ground - 20 * s + e * s * 0.3f, 2 * s, Rgb(0xFF6A5A));
        }
        return;
    }
    switch (kind) {
        case Beast::Dog: {
            // As for the other side views, tail and legs come before the body, which hides where
            // they join it.
            line(-24, -34, -34, -44, 5, coat);
            line(-34, -44, -32, -54, 4.5f, coat);
            for (float lx : {-16.0f, -8.0f, 12.0f, 20.0f}) {
                // Two of the four legs are darker, as if on the far side. Comparing floats for
                // equality works because the values are the very constants of the list.
                line(lx, -26, lx + 1, -4, 7, lx == -8.0f || lx == 20.0f ? dark : coat);
                ellipse(lx + 2.5f, -3, 5, 3, Scale(coat, 0.9f));
            }
            ellipse(0, -32, 27, 13, coat);
            patch(0, -32, 27, 13, -8, -36, 10, 8, dark);
            line(18, -36, 24, -46, 12, coat);  // the neck
            circle(26, -52, 12, coat);
            ellipse(36, -47, 9, 6.5f, Scale(coat, 1.12f));
            circle(44, -49, 2.8f, ink);
            eye(29, -55, 2.2f);
            ellipse(19, -50, 5, 10, dark);  // the floppy ear
            line(16, -40, 23, -36, 3, Rgb(0xD9423A));
            break;
        }
        case Beast::Cat: {
            line(-16, -20, -26, -30, 4, coat);
            line(-26, -30, -22, -44, 4, coat);
            for (float lx : {-12.0f, -6.0f, 8.0f, 14.0f})
                line(lx, -16, lx, -3, 5, lx == -6.0f || lx == 14.0f ? dark : coat);
            ellipse(0, -20, 19, 9.5f, coat);
            circle(18, -32, 10.5f, coat);
            // The ears are painted over the head, with their lower corners inside it; the pink
            // part lies on the first ear only.
            poly({{10, -38}, {12, -49}, {18, -41}}, coat);
            poly({{20, -41}, {26, -48}, {27, -35}}, coat);
            poly({{12, -40}, {13, -46}, {16, -41}}, Rgb(0xF2A8B0));
            ellipse(24, -29, 4.5f, 3.5f, Scale(coat, 1.15f));
            circle(27, -30, 1.6f, Rgb(0xE07A8A));
            eye(15, -33, 1.9f);
            eye(22, -33, 1.9f);
            line(26, -28, 34, -30, 0.7f, Scale(coat, 1.4f));
            line(26, -27, 34, -26, 0.7f, Scale(coat, 1.4f));
            break;
        }
        case Beast::Cow: {
            line(-30, -44, -36, -26, 2.5f, dark);
            ellipse(-36, -24, 2.5f, 4, Rgb(0x3A3A3A));
            for (float lx : {-22.0f, -12.0f, 14.0f, 24.0f}) {
                line(lx, -30, lx, -6, 9, lx == -12.0f || lx == 24.0f ? Scale(coat, 0.85f) : coat);
                ellipse(lx, -4, 5, 3.5f, Rgb(0x3A3A3A));
            }
            ellipse(0, -40, 33, 17, coat);
            // The three dark patches repeat the numbers of the body ellipse above; change them
            // together.
            patch(0, -40, 33, 17, -14, -46, 11, 8, Rgb(0x2B2B2B));
            patch(0, -40, 33, 17, 12, -34, 9, 7, Rgb(0x2B2B2B));
            patch(0, -40, 33, 17, -26, -30, 7, 6, Rgb(0x2B2B2B));
            ellipse(8, -26, 7, 4, Rgb(0xF2A8B0));      // udder
            // The horn comes before the head, which covers its root.
            line(30, -50, 34, -64, 3, Rgb(0xE8E2D0));  // horn
            ellipse(34, -54, 11, 13, coat);
            ellipse(26, -58, 6, 3, Scale(coat, 0.85f));  // ear
            ellipse(39, -44, 9, 7, Rgb(0xE8B4A8));
            circle(37, -44, 1.4f, Rgb(0x8A5A5A));
            circle(42, -44, 1.4f, Rgb(0x8A5A5A));
            eye(37, -57, 2.2f);
            break;
        }
        case Beast::Sheep: {
            for (float lx : {-14.0f, -6.0f, 10.0f, 18.0f}) line(lx, -24, lx, -3, 4.5f, Rgb(0x3A3430));
            // The colours of the sheep are fixed, so `coat` has no effect on it.
            const Color wool = Rgb(0xF4F1EA);
            ellipse(0, -36, 24, 15, wool);
            for (int i = 0; i < 9; ++i) {
                // Nine puffs, 40 degrees apart, lie around the body ellipse and give it a woolly
                // outline; two close shades keep them apart.
                const float a = i * 2 * Pi / 9;
                circle(std::cos(a) * 22, -36 + std::sin(a) * 13, 8, Scale(wool, i % 2 ? 0.95f : 1.0f));
            }
            ellipse(28, -44, 8, 10.5f, Rgb(0x4A4038));
            ellipse(20, -48, 5.5f, 2.8f, Rgb(0x4A4038));
            circle(25, -53, 6.5f, wool);
            eye(31, -46, 1.9f);
            break;
        }
        case Beast::Pig: {
            for (int i = 0; i < 3; ++i) {
                // The curly tail is three straight strokes between points on a circle of radius 3,
                // each 2.2 radians further. Together they cover 6.6 radians, a little more than a
                // full turn.
                const float a = i * 2.2f;
                line(-26 - std::cos(a) * 3, -38 - std::sin(a) * 3, -26 - std::cos(a + 2.2f) * 3,
                     -38 - std::sin(a + 2.2f) * 3, 2, Scale(coat, 0.85f));
            }
            for (float lx : {-18.0f, -9.0f, 11.0f, 20.0f}) {
                line(lx, -24, lx, -5, 8, lx == -9.0f || lx == 20.0f ? Scale(coat, 0.88f) : coat);
                ellipse(lx, -3, 4, 2.5f, Scale(coat, 0.6f));
            }
            ellipse(0, -32, 28, 15, coat);
            circle(25, -40, 12, coat);
            poly({{18, -48}, {20, -58}, {26, -50}}, Scale(coat, 0.85f));
            ellipse(36, -38, 5, 6, Scale(coat, 0.85f));
            ellipse(37, -40, 1.2f, 1.8f, Scale(coat, 0.5f));
            ellipse(37, -35, 1.2f, 1.8f, Scale(coat, 0.5f));
            eye(28, -45, 2);
            break;
        }
        case Beast::Dragon: {
            const Color belly = Rgb(0xF2C14E);
            // The tail tapers back to a spade.
            line(-22, -30, -40, -20, 8, coat);
            line(-40, -20, -54, -30, 5, coat);
            poly({{-54, -36}, {-62, -30}, {-54, -24}, {-50, -30}}, belly);
            for (float lx : {-14.0f, -6.0f, 12.0f, 20.0f}) {
                line(lx, -26, lx, -5, 7.5f, lx == -6.0f || lx == 20.0f ? dark : coat);
                ellipse(lx + 2, -3, 5, 2.8f, dark);
            }
            // A wing raised over the back.
            poly({{-10, -44}, {-28, -86}, {-4, -72}}, Scale(coat, 1.25f));
            poly({{-10, -44}, {-4, -72}, {12, -80}, {10, -46}}, Scale(coat, 1.15f));
            line(-10, -44, -28, -86, 2.5f, dark);
            line(-10, -44, 12, -80, 2.5f, dark);
            ellipse(0, -34, 26, 14, coat);
            ellipse(4, -28, 18, 7, belly);
            // Five spikes along the back, from -20 to 12 units.
            for (float sx = -20; sx <= 14; sx += 8) poly({{sx - 3, -46}, {sx + 3, -47}, {sx, -54}}, belly);
            line(18, -40, 28, -56, 11, coat);  // the neck
            ellipse(34, -60, 12, 9.5f, coat);
            ellipse(44, -56, 7, 5.5f, Scale(coat, 1.1f));
            poly({{28, -66}, {24, -78}, {32, -68}}, belly);
            poly({{34, -68}, {34, -80}, {38, -68}}, belly);
            circle(48, -58, 1.2f, ink);
            eye(36, -63, 2.4f);
            // The fire lies just in front of the snout. It calls the canvas directly, since the
            // helpers have no glow, and goes through X and Y to turn with the head.
            p.C.Glow(X(58), Y(-52), 14 * s, Rgb(0xFF9A2A), 0.8f);
            p.C.FillCircle(X(55), Y(-53), 3 * s, Rgb(0xFFD36A));
            break;
        }
        // Already handled above; it is named here so that the switch covers it too.
        case Beast::Crawler:
            break;
    }
}

void DrawGhost(Painter& p, float x, float y, float scale, float opacity) {
    // Here y is near the middle of the ghost and not the ground, so it can float. `opacity` goes
    // into every part, so the whole figure fades together.
    const float s = p.U * scale;
    const Color body = Rgb(0xEEF3FF);
    p.C.Glow(x, y, 60 * s, Rgb(0xBFD4FF), 0.3f * opacity);
    p.C.FillRoundedRect(x - 22 * s, y - 30 * s, x + 22 * s, y + 22 * s, 20 * s, body, opacity);
    // Four round tips of radius 5.5, spaced 11 apart, span exactly the 44 units of the body's
    // width and form the wavy hem.
    for (int i = 0; i < 4; ++i) p.C.FillCircle(x - 16.5f * s + i * 11 * s, y + 22 * s, 5.5f * s, body, opacity);
    p.C.FillRect(x - 11 * s, y - 12 * s, x - 4 * s, y - 3 * s, Rgb(0x2A2F4A), opacity);
    p.C.FillRect(x + 4 * s, y - 12 * s, x + 11 * s, y - 3 * s, Rgb(0x2A2F4A), opacity);
    p.C.FillRoundedRect(x - 4 * s, y + 2 * s, x + 4 * s, y + 10 * s, 4 * s, Rgb(0x2A2F4A), opacity);
}

}  // namespace art::kit

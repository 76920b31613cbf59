/*
 * Paints skies, land, water, buildings, plants and figures onto a Painter's canvas with the
 * canvas's blended primitives. Whatever is painted later covers what came earlier, so the order of
 * statements inside a function, and of calls between functions, is the depth of the picture: sky,
 * ridges, terrain, then what stands on it. A Terrain is made first, flattened where something
 * needs level ground, and only then drawn or asked for heights, because the drawing functions read
 * its outline as it stands. Random choices come from the shared Shot stream in call order, so one
 * draw added, dropped or moved changes everything random painted after it.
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

// Looks up the colours DrawSky paints with: zenith, horizon and sun or moon, then whether it is
// night. The values are matched to the fields by position.
SkyLook LookOf(Light light) {
    switch (light) {
        case Light::Sunset:
            return {Rgb(0x3E4A9A), Rgb(0xFFAE73), Rgb(0xFFD98A), false};
        case Light::Dawn:
            return {Rgb(0x78AEE0), Rgb(0xFCDCCB), Rgb(0xFFF1D6), false};
        case Light::Night:
            return {Rgb(0x0A1230), Rgb(0x2B3F78), Rgb(0xF4F1DE), true};
        // Day leaves the switch for the return below, which also answers for a value outside the
        // enum, so every path returns a look.
        case Light::Day:
            break;
    }
    return {Rgb(0x3F8FDA), Rgb(0xC4E7F7), Rgb(0xFFF6C2), false};
}

// Sets up two random streams. The style seed is multiplied by an odd constant and mixed into the
// shot seed, so that the same shot seed gives a different Shot sequence under another style. U is
// the size of one design unit in pixels: 1 for a canvas 360 high, 2 for one 720 high. Figures
// built from U therefore keep their proportion to the picture at any resolution.
Painter::Painter(Canvas& canvas, std::uint64_t styleSeed, std::uint64_t shotSeed)
    : C(canvas),
      Style(styleSeed),
      Shot(shotSeed ^ (styleSeed * 0x9E3779B97F4A7C15ull)),
      W(static_cast<float>(canvas.Width())),
      H(static_cast<float>(canvas.Height())),
      U(static_cast<float>(canvas.Height()) / 360.0f) {}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float Painter::Snap(float pixels) { return std::round(pixels); }

// ---- sky ---------------------------------------------------------------------------------

void DrawStars(Painter& p, int count, float bottom) {
    // Each star takes four draws from Shot: x, y, radius and opacity. The last factor thins the
    // stars towards the horizon, from full opacity at the top to 0.4 of it at `bottom`.
    for (int i = 0; i < count; ++i) {
        float x = p.Shot.Range(0, p.W), y = p.Shot.Range(0, bottom);
        float r = p.Px(p.Shot.Range(0.5f, 1.4f));
        p.C.FillCircle(x, y, r, White, p.Shot.Range(0.35f, 0.95f) * (1 - 0.6f * y / bottom));
    }
}

// Here y is neither the top nor the bottom of the cloud: the flat base lies 0.9 s below it, and
// the highest puff reaches 1.15 s above it, inside the box given to FillShape.
void DrawCloud(Painter& p, float x, float y, float size, Color color, float opacity) {
    const float s = p.Px(size);
    const float base = y + 0.9f * s;
    // One shape, so that overlapping puffs do not darken where they meet: a flat-bottomed band
    // with three round puffs on it.
    p.C.FillShape(
        x - 2.4f * s, y - 1.4f * s, x + 2.4f * s, base + 1,
        [&](float px, float py) {
            // The band is a capsule: the inner max makes the distance purely vertical within 1.6 s
            // of x, and beyond that it is measured from the capsule's end. With its radius of 0.45
            // s it spans 2.05 s to each side. The outer max with py - base cuts it at the base.
            float d =
                std::max(std::hypot(std::max(std::fabs(px - x) - 1.6f * s, 0.0f), py - (base - 0.45f * s)) - 0.45f * s,
                         py - base);
            // The min joins a puff to the shape so far, and the max cuts the puff at the base.
            // This one needs the cut: its centre is 0.25 s below y and its radius 0.75 s, so it
            // would reach 1.0 s where the base is at 0.9 s.
            d = std::min(d, std::max(std::hypot(px - (x - 1.0f * s), py - (y + 0.25f * s)) - 0.75f * s, py - base));
            d = std::min(d, std::max(std::hypot(px - (x + 0.1f * s), py - (y - 0.15f * s)) - 1.0f * s, py - base));
            d = std::min(d, std::max(std::hypot(px - (x + 1.2f * s), py - (y + 0.35f * s)) - 0.6f * s, py - base));
            return d;
        },
        color, opacity);
    // A faint darker strip just above the base gives the cloud a shaded underside.
    p.C.FillRoundedRect(x - 1.9f * s, base - 0.22f * s, x + 1.9f * s, base, 0.11f * s, Scale(color, 0.94f),
                        opacity * 0.6f);
}

// Fills the whole canvas, so it has to come before anything else in the picture. The sun or moon
// is painted before the clouds, which may then drift across it.
void DrawSky(Painter& p, float horizon, int clouds) {
    SkyLook look = LookOf(p.Time);
    p.C.VerticalGradient(0, horizon, look.Top, look.Horizon);
    // Below the horizon the sky goes on in the horizon colour, so a gap between the land shapes
    // shows haze and not the canvas's first fill.
    p.C.FillRect(0, horizon, p.W, p.H, look.Horizon);
    const float sunX = p.Shot.Range(0.15f, 0.85f) * p.W;
    // The moon hangs from the top edge, while the sun is placed by its height above the horizon.
    // Either way one number is drawn.
    const float sunY = look.IsNight ? p.Px(p.Shot.Range(50, 110)) : horizon - p.Px(p.Shot.Range(60, 170));
    if (look.IsNight) {
        // The count follows the sky's area in pixels, which keeps the density even: 640 x 240
        // gives 90 stars, and 1280 x 480 gives 360.
        DrawStars(p, static_cast<int>(90 * p.W * horizon / (640.0f * 240.0f)), horizon);
        p.C.Glow(sunX, sunY, p.Px(70), look.Sun, 0.25f);
        p.C.FillCircle(sunX, sunY, p.Px(20), look.Sun);
        p.C.FillCircle(sunX - p.Px(6), sunY - p.Px(4), p.Px(4.5f), Scale(look.Sun, 0.88f));
        p.C.FillCircle(sunX + p.Px(7), sunY + p.Px(6), p.Px(3), Scale(look.Sun, 0.9f));
    } else {
        float glow = p.Time == Light::Sunset ? 0.75f : 0.5f;
        p.C.Glow(sunX, sunY, p.Px(120), look.Sun, glow);
        p.C.FillCircle(sunX, sunY, p.Px(p.Time == Light::Sunset ? 26 : 20), Scale(look.Sun, 1.15f));
    }
    const Color cloud = look.IsNight ? Mix(look.Top, White, 0.25f) : Mix(look.Horizon, White, 0.8f);
    for (int i = 0; i < clouds; ++i) {
        // Each cloud gets its own equal column and a random place within it, so clouds spread over
        // the width instead of bunching. With 4 clouds on 640 pixels, cloud 1 falls between 160 +
        // 16 and 160 + 144.
        float x = (i + p.Shot.Range(0.1f, 0.9f)) * p.W / std::max(clouds, 1);
        float y = p.Shot.Range(0.12f, 0.5f) * horizon;
        DrawCloud(p, x, y, p.Shot.Range(11, 19), cloud, look.IsNight ? 0.5f : 0.92f);
    }
}

// ---- land --------------------------------------------------------------------------------

namespace {

// Eases from 0 to 1 with no slope at either end, so a blend made with it joins its surroundings
// without a kink. Input outside 0..1 is clamped; 0.25 gives 0.156 and 0.5 gives 0.5.
float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Paints everything below the outline `top(x)` (pixels), anti-aliased along it; `shade(x, y,
// top, slope)` gives each pixel's colour, slope being the outline's rise in pixels per pixel
// (positive where it falls to the right).
template <typename Top, typename Shade>
void FillBelow(Painter& p, Top top, Shade shade) {
    // `top` is called three times per column, so it must return the same height for the same x.
    // Anything random in it has to be drawn beforehand and captured.
    const int width = p.C.Width(), height = p.C.Height();
    for (int x = 0; x < width; ++x) {
        const float centre = static_cast<float>(x) + 0.5f;
        const float t = top(centre);
        // A central difference over two pixels. It asks for the outline one pixel past the column
        // on both sides, so `top` must also answer a little outside the canvas.
        const float slope = (top(centre + 1) - top(centre - 1)) / 2;
        // An outline above the canvas starts at row 0; one below the last row leaves the column
        // untouched.
        for (int y = std::max(0, static_cast<int>(std::floor(t))); y < height; ++y) {
            // The share of the row that lies below the outline. For t = 100.3, row 100 gets 101 -
            // 100.3 = 0.7 and row 101 gets 1.7, clamped to 1.
            const float coverage = std::clamp(static_cast<float>(y) + 1 - t, 0.0f, 1.0f);
            if (coverage > 0) p.C.Blend(x, y, shade(static_cast<float>(y), t, slope), coverage);
        }
    }
}

}  // namespace

// The outline stays between base - amplitude and base, since the weights 0.6 and 0.4 keep the wave
// within -1..1. The phases and frequencies are drawn once up front and shared by all columns.
void DrawRidge(Painter& p, float base, float amplitude, Color color) {
    const float phase1 = p.Shot.Range(0, 2 * Pi), phase2 = p.Shot.Range(0, 2 * Pi);
    const float f1 = p.Shot.Range(1.5f, 3.0f), f2 = p.Shot.Range(4.0f, 7.0f);
    FillBelow(
        p,
        [&](float x) {
            const float t = x / p.W;
            // The frequencies count half waves across the picture: f1 = 2 makes t * f1 * Pi run to
            // 2 Pi, one full wave.
            const float wave = 0.6f * std::sin(t * f1 * Pi + phase1) + 0.4f * std::sin(t * f2 * Pi + phase2);
            return base - amplitude * (0.5f + 0.5f * wave);
        },
        [&](float, float, float) { return color; });
}

// Height of the outline at any x, linear between samples that are Step pixels apart: x = 2.5 *
// Step gives the mean of Top[2] and Top[3]. Past either end the nearest sample holds, and a
// terrain without samples gives 0.
float Terrain::TopAt(float x) const {
    if (Top.empty()) return 0;
    // Clamping comes before the conversion to an index, because a negative float cannot be
    // converted to an unsigned type with a defined result.
    const float at = std::clamp(x / Step, 0.0f, static_cast<float>(Top.size() - 1));
    const auto i = static_cast<std::size_t>(at);
    // The last sample has no right-hand neighbour to interpolate with.
    if (i + 1 >= Top.size()) return Top.back();
    const float f = at - static_cast<float>(i);
    return Top[i] + (Top[i + 1] - Top[i]) * f;
}

// Samples a sum of two sines into an outline that swings up to `amplitude` above and below `base`,
// unlike a ridge, which only rises from its base.
Terrain MakeTerrain(Painter& p, float base, float amplitude) {
    Terrain terrain;
    // The two extra samples carry the outline at least one Step past the right edge, so heights
    // and slopes there come from real samples and not from the held last value.
    const int samples = static_cast<int>(std::ceil(p.W / terrain.Step)) + 2;
    const float phase1 = p.Shot.Range(0, 2 * Pi), phase2 = p.Shot.Range(0, 2 * Pi);
    const float f1 = p.Shot.Range(1.0f, 2.2f), f2 = p.Shot.Range(3.0f, 5.0f);
    for (int i = 0; i < samples; ++i) {
        float t = static_cast<float>(i) * terrain.Step / p.W;
        float wave = 0.65f * std::sin(t * f1 * Pi + phase1) + 0.35f * std::sin(t * f2 * Pi + phase2);
        terrain.Top.push_back(base - amplitude * wave);
    }
    return terrain;
}

// Levels the outline between x0 and x1 to the height it has midway. For 200..300 the level is the
// height at 250 and the easing is 50 pixels wide, so at x = 325 the ground lies halfway between
// the level and its old height. Call it before drawing the terrain or standing things on it.
void Flatten(Terrain& terrain, float x0, float x1) {
    const float level = terrain.TopAt((x0 + x1) / 2);
    // The hills ease into the level over half its width on each side.
    const float ease = std::max(terrain.Step, (x1 - x0) / 2);
    // `outside` is the distance to the flattened span, 0 within it. The level was read beforehand,
    // so it does not shift while the outline changes.
    terrain.Reshape([&](float x, float top) {
        const float outside = x < x0 ? x0 - x : (x > x1 ? x - x1 : 0.0f);
        return level + (top - level) * SmoothStep(outside / ease);
    });
}

void DrawTerrain(Painter& p, const Terrain& terrain, const GroundLook& look) {
    // The rim is at least one pixel, or the crest's sheen would vanish on small canvases.
    const float rim = std::max(1.0f, p.Px(1.5f)), shadeDepth = p.Px(14);
    FillBelow(
        p, [&](float x) { return terrain.TopAt(x); },
        [&](float y, float top, float slope) {
            // Deeper ground turns to the body colour; just under the surface, slopes facing the
            // light (rising to the right) are a little lighter and slopes turned away a little
            // darker; a soft sheen runs along the crest.
            const float depth = std::clamp((y - top) / std::max(1.0f, p.H - top), 0.0f, 1.0f);
            // The exponent below 1 brings the body colour in sooner: a quarter of the way down the
            // mix is already 0.33.
            Color c = Mix(look.Top, look.Body, std::pow(depth, 0.8f));
            const float nearSurface = std::exp(-(y - top) / shadeDepth);
            // The effect fades with depth, to 37 % at shadeDepth. Clamping the slope to 0.15 keeps
            // the brightness factor at about 0.88 to 1.12 however steep the hill.
            c = Scale(c, 1 - 0.8f * nearSurface * std::clamp(slope, -0.15f, 0.15f));
            if (y - top < rim) c = Mix(c, Scale(look.Top, 1.1f), 0.6f);
            return c;
        });
}

// Both branches mix from `surface` at the level towards `deep` at the bottom of the canvas, so
// water with and without a bed shades alike. The bed may be null; then the water fills the span
// down to the last row.
void DrawWater(Painter& p, float level, float x0, float x1, Color surface, Color deep, float opacity,
               const Terrain* bed) {
    // An empty or reversed span paints nothing and draws nothing from Shot.
    if (x1 <= x0) return;
    if (bed) {
        // Only between the surface and the sea floor, so that the water meets the shore along it.
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(p.C.Width(), static_cast<int>(std::ceil(x1)));
             ++x) {
            // Sampled at the pixel centre, as FillBelow does for the land, so water and ground use
            // the same shoreline.
            const float floor = bed->TopAt(static_cast<float>(x) + 0.5f);
            for (int y = static_cast<int>(std::floor(level)); y < std::min(p.C.Height(), static_cast<int>(floor) + 1);
                 ++y) {
                // The smaller of two shares: the part of the row below the surface and the part
                // above the floor. With the level at 100.25 and the floor at 103.5, row 100 gets
                // 0.75 and row 103 gets 0.5. Columns where the ground is above the water get
                // nothing.
                const float coverage =
                    std::clamp(std::min(static_cast<float>(y) + 1 - level, floor - static_cast<float>(y)), 0.0f, 1.0f);
                if (coverage > 0)
                    p.C.Blend(x, y, Mix(surface, deep, (static_cast<float>(y) - level) / std::max(1.0f, p.H - level)),
                              opacity * coverage);
            }
        }
    } else {
        // Row by row, since the colour changes with depth. The max trims the first row to the part
        // below the level.
        for (float y = std::floor(level); y < p.H; ++y)
            p.C.FillRect(x0, std::max(y, level), x1, y + 1,
                         Mix(surface, deep, (y - level) / std::max(1.0f, p.H - level)), opacity);
    }
    p.C.FillRect(x0, level, x1, level + std::max(1.0f, p.Px(2)), Scale(surface, 1.25f), 0.8f);
    // 14 streaks per 640 pixels of width; 320 pixels get 7, and a span under 46 pixels none.
    const int streaks = static_cast<int>(14 * (x1 - x0) / 640);
    for (int i = 0; i < streaks; ++i) {
        float y = p.Shot.Range(level + p.Px(6), p.H - p.Px(4));
        float x = p.Shot.Range(x0, x1), length = std::min(p.Px(p.Shot.Range(14, 50)), x1 - x);
        // Skips a streak that would touch or nearly touch the ground at either end. The test
        // follows the three draws, so a skipped streak uses up as many random numbers as a painted
        // one.
        if (bed && y > std::min(bed->TopAt(x), bed->TopAt(x + length)) - p.Px(3)) continue;
        p.C.Line(x, y, x + length, y, std::max(1.0f, p.Px(1.6f)), White, 0.22f);
    }
}

// ---- buildings ---------------------------------------------------------------------------

void DrawHouse(Painter& p, float x, float ground, float scale, Color wall, Color roof, bool snowy) {
    // Measures are in units of s around the wall's middle x, with `ground` as the bottom edge; the
    // wall is 74 by 50 units.
    const float s = p.U * scale;
    const float w = 74 * s, h = 50 * s;
    const float left = x - w / 2, right = x + w / 2, top = ground - h;
    const bool night = p.Time == Light::Night;
    p.C.FillRect(left, top, right, ground, wall);
    // Thin darker lines every 8 units read as boards. They are at least one pixel thick, so they
    // survive at small scales.
    for (float y = top + 8 * s; y < ground; y += 8 * s)
        p.C.FillRect(left, y, right, y + std::max(1.0f, s), Scale(wall, 0.88f));
    p.C.FillRect(left, top, left + 7 * s, ground, Scale(wall, 0.68f));
    p.C.FillRect(right - 7 * s, top, right, ground, Scale(wall, 0.68f));
    // Door and windows.
    p.C.FillRect(x - 8 * s, ground - 28 * s, x + 8 * s, ground, Rgb(0x5B3A21));
    p.C.FillRect(x + 3 * s, ground - 15 * s, x + 5.5f * s, ground - 12.5f * s, Rgb(0xE0C070));
    for (float side : {-1.0f, 1.0f}) {
        float cx = x + side * 23 * s;
        p.C.FillRect(cx - 8 * s, top + 13 * s, cx + 8 * s, top + 29 * s, Scale(wall, 0.6f));
        Color pane = night ? Glass : Rgb(0xA8D8F0);
        p.C.FillRect(cx - 6 * s, top + 15 * s, cx + 6 * s, top + 27 * s, pane);
        p.C.FillRect(cx - 0.8f * s, top + 15 * s, cx + 0.8f * s, top + 27 * s, Scale(wall, 0.6f));
        // The glow follows the panes, so lamplight spills over frame and wall.
        if (night) p.C.Glow(cx, top + 21 * s, 22 * s, Glass, 0.35f);
    }
    // Chimney, then the roof over it.
    p.C.FillRect(right - 22 * s, top - 34 * s, right - 12 * s, top - 8 * s, Rgb(0x8C8C8C));
    // Each puff rises 9 units, drifts 6 to the right and grows by 1.5, from a radius of 4 to 7.
    if (!snowy && !night)
        for (int puff = 0; puff < 3; ++puff)
            p.C.FillCircle(right - 17 * s + puff * 6 * s, top - 40 * s - puff * 9 * s, (4 + puff * 1.5f) * s, White,
                           0.45f);
    // Painted after the chimney to hide its foot. Where the chimney stands, the roof slope runs
    // from about 24 to 15 units above the wall's top, while the chimney reaches down to 8.
    p.C.FillPolygon({{left - 9 * s, top + 2 * s}, {right + 9 * s, top + 2 * s}, {x, top - 36 * s}}, roof);
    p.C.FillPolygon({{left - 9 * s, top + 2 * s},
                     {right + 9 * s, top + 2 * s},
                     {right + 4 * s, top - 3 * s},
                     {left - 4 * s, top - 3 * s}},
                    Scale(roof, 0.75f));
    // The snow shares the roof's peak but overhangs its slopes: 14 units down the roof is about 17
    // units wide on each side, the snow 26.
    if (snowy)
        p.C.FillPolygon({{x - 26 * s, top - 22 * s}, {x + 26 * s, top - 22 * s}, {x, top - 36 * s}}, Rgb(0xF4F8FC));
}

void DrawVilla(Painter& p, float x, float ground, float scale, Color accent) {
    const float s = p.U * scale;
    const Color wall = Rgb(0xF3F1EA), frame = Rgb(0x555B66);
    const Color pane = p.Time == Light::Night ? Glass : Rgb(0x8FC9E8);
    p.C.FillRect(x - 70 * s, ground - 46 * s, x + 70 * s, ground, wall);
    p.C.FillRect(x - 40 * s, ground - 86 * s, x + 56 * s, ground - 46 * s, wall);
    // The slabs come after both storeys and stick out 6 units past the walls, covering the seam
    // between the floors.
    p.C.FillRect(x - 76 * s, ground - 50 * s, x + 76 * s, ground - 44 * s, Scale(wall, 0.8f));
    p.C.FillRect(x - 46 * s, ground - 90 * s, x + 62 * s, ground - 84 * s, Scale(wall, 0.8f));
    for (int i = 0; i < 3; ++i) {
        float cx = x - 46 * s + i * 34 * s;
        p.C.FillRect(cx - 13 * s, ground - 40 * s, cx + 13 * s, ground - 4 * s, frame);
        p.C.FillRect(cx - 11 * s, ground - 38 * s, cx + 11 * s, ground - 6 * s, pane);
        // A slanted pale streak that stays within the pane's 22 by 32 units and reads as a
        // reflection.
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
    // Courses are 9 units high. The joints of a course stand above its line, and alternate rows
    // start 16 or 8 units in, so the joints are staggered like real masonry.
    auto bricks = [&](float l, float t, float r, float b) {
        int row = 0;
        for (float y = t + 9 * s; y < b; y += 9 * s, ++row) {
            p.C.FillRect(l, y, r, y + std::max(1.0f, s), dark, 0.5f);
            for (float bx = l + (row % 2 ? 8 : 16) * s; bx < r; bx += 16 * s)
                p.C.FillRect(bx, y - 9 * s, bx + std::max(1.0f, s), y, dark, 0.4f);
        }
    };
    // Teeth 7 units wide every 12 units. The half-pixel slack keeps a last tooth that rounding in
    // the repeated additions would otherwise push out.
    auto battlements = [&](float l, float r, float t) {
        for (float bx = l; bx + 6 * s <= r + 0.5f; bx += 12 * s) p.C.FillRect(bx, t - 8 * s, bx + 7 * s, t, stone);
    };
    // Builds a tower upwards from the ground. The roof's peak is 1.1 widths above the top, and the
    // pole adds 18 units: the middle tower, 46 wide and 128 high, ends at about 197 units.
    auto tower = [&](float cx, float width, float height) {
        float l = cx - width / 2, r = cx + width / 2, t = ground - height;
        p.C.FillRect(l, t, r, ground, stone);
        bricks(l, t, r, ground);
        p.C.FillRect(l - 3 * s, t - 3 * s, r + 3 * s, t + 3 * s, Scale(stone, 0.85f));
        p.C.FillPolygon({{l - 5 * s, t - 3 * s}, {r + 5 * s, t - 3 * s}, {cx, t - width * 1.1f}}, roof);
        // The right part of the roof is painted again in a darker shade to make it look round.
        p.C.FillPolygon({{cx, t - width * 1.1f}, {r + 5 * s, t - 3 * s}, {cx + width * 0.2f, t - 3 * s}},
                        Scale(roof, 0.8f));
        float pole = t - width * 1.1f;
        p.C.Line(cx, pole, cx, pole - 18 * s, std::max(1.0f, 1.5f * s), Rgb(0x4A3B2A));
        p.C.FillPolygon({{cx, pole - 18 * s}, {cx + 14 * s, pole - 14 * s}, {cx, pole - 10 * s}}, flag);
        // Windows start 16 units below the top, repeat every 26 and stop 30 units above the
        // ground: four on the middle tower and three on the side ones.
        for (float wy = t + 16 * s; wy < ground - 30 * s; wy += 26 * s)
            p.C.FillRoundedRect(cx - 2.5f * s, wy, cx + 2.5f * s, wy + 10 * s, 2.5f * s,
                                p.Time == Light::Night ? Glass : Rgb(0x2A2A33));
    };
    p.C.FillRect(x - 100 * s, ground - 70 * s, x + 100 * s, ground, stone);
    bricks(x - 100 * s, ground - 70 * s, x + 100 * s, ground);
    battlements(x - 100 * s, x + 100 * s, ground - 70 * s);
    // The towers come after the curtain wall, so they stand in front of it, and before the gate,
    // which covers the middle tower's lowest window.
    tower(x, 46 * s, 128 * s);
    tower(x - 104 * s, 36 * s, 100 * s);
    tower(x + 104 * s, 36 * s, 100 * s);
    // The radius is half the gate's width, so the top is a half circle. The lower rounding lies
    // below the ground line, which lets the sides meet the ground straight.
    p.C.FillRoundedRect(x - 18 * s, ground - 44 * s, x + 18 * s, ground + 18 * s, 18 * s, Rgb(0x2B2420));
    for (float gx = x - 12 * s; gx <= x + 12 * s; gx += 6 * s)
        p.C.Line(gx, ground - 40 * s, gx, ground, std::max(1.0f, 1.4f * s), Rgb(0x5E5548));
}

void DrawFence(Painter& p, float x0, float x1, const Terrain& terrain, Color wood) {
    const float s = p.U;
    for (float x = x0; x <= x1; x += 14 * s) {
        float g = terrain.TopAt(x);
        p.C.FillRect(x - 2 * s, g - 18 * s, x + 2 * s, g, wood);
        // Rails are drawn only towards a post that exists, so the fence ends at a post.
        if (x + 14 * s <= x1) {
            // A rail is level, so it hangs from the higher of the two feet, which is the smaller
            // y: with ground at 200 and 190 it is measured from 190 and does not sink into the
            // slope.
            float g2 = std::min(g, terrain.TopAt(x + 14 * s));
            p.C.FillRect(x, g2 - 15 * s, x + 14 * s, g2 - 12 * s, Scale(wood, 0.9f));
            p.C.FillRect(x, g2 - 8 * s, x + 14 * s, g2 - 5 * s, Scale(wood, 0.9f));
        }
    }
}

// Each flower takes three draws: place, size and a hue within 40 degrees of the one given. The
// blossom reaches down over the stem's upper end, so no gap shows between them.
void DrawFlowers(Painter& p, const Terrain& terrain, int count, float hue) {
    for (int i = 0; i < count; ++i) {
        float x = p.Shot.Range(0, p.W);
        float g = terrain.TopAt(x);
        float size = p.Px(p.Shot.Range(2, 3.5f));
        p.C.FillRect(x - p.Px(0.6f), g - size * 2.5f, x + p.Px(0.6f), g, Rgb(0x3C7A2E));
        p.C.FillRect(x - size, g - size * 3.4f, x + size, g - size * 1.6f,
                     Hsv(hue + p.Shot.Range(-40, 40), 0.6f, 1.0f));
    }
}

// ---- plants ------------------------------------------------------------------------------

void DrawTree(Painter& p, float x, float ground, float scale, Color leaves) {
    const float s = p.U * scale;
    p.C.FillRoundedRect(x - 5 * s, ground - 40 * s, x + 5 * s, ground, 3 * s, Trunk);
    p.C.FillRect(x - 5 * s, ground - 34 * s, x - 2 * s, ground, Scale(Trunk, 0.8f));
    // A round crown of a few overlapping puffs, shaded below and lit on the upper left.
    p.C.FillCircle(x - 15 * s, ground - 50 * s, 18 * s, Scale(leaves, 0.86f));
    // The darker side puffs go first, so the lighter ones cover their upper parts and leave the
    // shade below. The crown's top is 96 units above the ground.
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
        // Going up, the tiers have bases at 14, 36 and 58 units and tips at 48, 67 and 86. Each
        // starts below the tip of the one before and, painted later, hides it.
        float base = ground - (14 + tier * 22) * s, half = (30 - tier * 7) * s, tip = base - (34 - tier * 3) * s;
        p.C.FillPolygon({{x - half, base}, {x + half, base}, {x, tip}}, Scale(needles, 1 + tier * 0.05f));
        p.C.FillPolygon({{x, base}, {x + half, base}, {x, tip}}, Scale(needles, 0.85f + tier * 0.05f));
        // Both the depth and the half-width are 45 % of the tier's, so the snow's edges run
        // exactly along the tier's slopes.
        if (snowy)
            p.C.FillPolygon({{x - half * 0.45f, tip + (base - tip) * 0.45f},
                             {x + half * 0.45f, tip + (base - tip) * 0.45f},
                             {x, tip}},
                            Rgb(0xF4F8FC));
    }
}

void DrawPalm(Painter& p, float x, float ground, float scale) {
    const float s = p.U * scale;
    const float lean = p.Shot.Range(-1, 1);
    float cx = x, cy = ground;
    for (int i = 0; i < 7; ++i) {
        // The sideways shift grows with the square of the height, so the trunk leaves the ground
        // nearly upright and bends more towards the top. The seventh step reaches 49/49, the full
        // lean of up to 22 units, at a height of 84.
        float nx = x + lean * 22 * s * (i + 1) * (i + 1) / 49.0f, ny = ground - (i + 1) * 12 * s;
        p.C.Line(cx, cy, nx, ny, 8 * s, i % 2 ? Rgb(0x9C7A4A) : Rgb(0x8A6A3E));
        cx = nx, cy = ny;
    }
    const Color leaf = Rgb(0x3E9B4A);
    for (int i = 0; i < 6; ++i) {
        // Spreads the fronds evenly up to 1.375 radians, about 79 degrees, to either side of
        // straight up.
        float angle = -Pi / 2 + (i - 2.5f) * 0.55f;
        float dx = std::cos(angle), dy = std::sin(angle);
        // Two segments make a frond arch and droop: one near the middle rises about 13 units to
        // its bend, and its tip ends about 12 units below the crown.
        float mx = cx + dx * 24 * s, my = cy + dy * 18 * s + 4 * s;
        float ex = cx + dx * 44 * s, ey = cy + dy * 10 * s + 22 * s;
        p.C.Line(cx, cy, mx, my, 8 * s, i % 2 ? leaf : Scale(leaf, 0.85f));
        p.C.Line(mx, my, ex, ey, 5 * s, i % 2 ? leaf : Scale(leaf, 0.85f));
    }
    p.C.FillCircle(cx - 3 * s, cy + 4 * s, 3.5f * s, Rgb(0x6B4A2A));
    p.C.FillCircle(cx + 4 * s, cy + 5 * s, 3.5f * s, Rgb(0x6B4A2A));
}

void DrawCactus(Painter& p, float x, float ground, float scale) {
    const float s = p.U * scale;
    const Color green = Rgb(0x4E9A52);
    p.C.FillRoundedRect(x - 7 * s, ground - 56 * s, x + 7 * s, ground, 5 * s, green);
    p.C.FillRoundedRect(x - 20 * s, ground - 40 * s, x - 12 * s, ground - 18 * s, 4 * s, green);
    // The bar reaches one unit into the trunk, so arm and trunk join without a seam.
    p.C.FillRect(x - 20 * s, ground - 24 * s, x - 6 * s, ground - 17 * s, green);
    p.C.FillRoundedRect(x + 12 * s, ground - 46 * s, x + 20 * s, ground - 28 * s, 4 * s, green);
    p.C.FillRect(x + 6 * s, ground - 34 * s, x + 20 * s, ground - 27 * s, green);
    p.C.FillRect(x - 1 * s, ground - 52 * s, x + 1 * s, ground - 4 * s, Scale(green, 0.8f));
}

// ---- figures -----------------------------------------------------------------------------

void DrawCharacter(Painter& p, float x, float ground, float scale, const Outfit& o, float armSwing) {
    const float s = p.U * scale;
    const float hip = ground - 44 * s, shoulder = hip - 46 * s, headTop = shoulder - 32 * s;
    // Legs and shoes.
    p.C.FillRect(x - 15 * s, hip, x - 1 * s, ground, o.Pants);
    p.C.FillRect(x + 1 * s, hip, x + 15 * s, ground, Scale(o.Pants, 0.88f));
    p.C.FillRect(x - 15 * s, ground - 7 * s, x - 1 * s, ground, o.Shoes);
    p.C.FillRect(x + 1 * s, ground - 7 * s, x + 15 * s, ground, o.Shoes);
    // Arms swing about the shoulders.
    for (float side : {-1.0f, 1.0f}) {
        // The sign follows the side, so a positive swing moves both hands outwards and a negative
        // one moves both inwards. A swing of 1 is 0.6 radians and carries each hand about 23
        // units.
        float angle = side * armSwing * 0.6f;
        float ax = x + side * 22 * s, ay = shoulder + 4 * s;
        float ex = ax + std::sin(angle) * 40 * s, ey = ay + std::cos(angle) * 40 * s;
        p.C.Line(ax, ay, ex, ey, 12 * s, side < 0 ? o.Shirt : Scale(o.Shirt, 0.9f));
        p.C.FillCircle(ex, ey, 6 * s, o.Skin);
        // Only the arm on the picture's right holds something. Sword, tool and flag share one
        // shaft rising from the hand, and the tests below add what tells them apart.
        if (side > 0 && o.Holds != Outfit::Held::None) {
            Color tool = o.Holds == Outfit::Held::Sword ? Rgb(0xD8DEE6) : Rgb(0x8A6A3E);
            p.C.Line(ex, ey, ex + 8 * s, ey - 36 * s, 4 * s, tool);
            if (o.Holds == Outfit::Held::Sword)
                p.C.Line(ex - 6 * s, ey - 4 * s, ex + 7 * s, ey - 1 * s, 4 * s, Rgb(0x8A6A3E));
            if (o.Holds == Outfit::Held::Tool)
                p.C.Line(ex + 8 * s, ey - 36 * s, ex + 20 * s, ey - 32 * s, 5 * s, Rgb(0xA0A4AA));
            if (o.Holds == Outfit::Held::Flag)
                p.C.FillPolygon({{ex + 8 * s, ey - 36 * s}, {ex + 30 * s, ey - 30 * s}, {ex + 6 * s, ey - 24 * s}},
                                o.Extra);
        }
    }
    // Body with a belt.
    p.C.FillRect(x - 16 * s, shoulder, x + 16 * s, hip, o.Shirt);
    p.C.FillRect(x - 16 * s, hip - 6 * s, x + 16 * s, hip - 2 * s, Scale(o.Pants, 0.7f));
    // Head.
    const float l = x - 16 * s, r = x + 16 * s, t = headTop, b = shoulder;
    // A robot has no skin: its face takes the extra colour, which the other heads use for their
    // headgear.
    Color face = o.HeadKind == Outfit::Head::Robot ? o.Extra : o.Skin;
    p.C.FillRect(l, t, r, b, face);
    switch (o.HeadKind) {
        case Outfit::Head::Hair:
            p.C.FillRect(l, t, r, t + 8 * s, o.Hair);
            p.C.FillRect(l, t, l + 4 * s, t + 18 * s, o.Hair);
            break;
        case Outfit::Head::Hat:
            p.C.FillRect(l - 8 * s, t + 2 * s, r + 8 * s, t + 7 * s, o.Extra);
            p.C.FillRect(l + 3 * s, t - 10 * s, r - 3 * s, t + 3 * s, o.Extra);
            break;
        case Outfit::Head::Helmet:
            p.C.FillRect(l - 2 * s, t - 3 * s, r + 2 * s, t + 12 * s, o.Extra);
            p.C.FillRect(l - 2 * s, t, l + 4 * s, b - 4 * s, o.Extra);
            p.C.FillRect(r - 4 * s, t, r + 2 * s, b - 4 * s, o.Extra);
            p.C.FillRect(x - 2 * s, t + 10 * s, x + 2 * s, t + 24 * s, Scale(o.Extra, 0.8f));
            break;
        case Outfit::Head::Hood:
            // The hood covers the whole head, then the face is opened again in it.
            p.C.FillRect(l - 2 * s, t - 2 * s, r + 2 * s, b, o.Extra);
            p.C.FillRect(l + 4 * s, t + 10 * s, r - 4 * s, t + 20 * s, o.Skin);
            break;
        case Outfit::Head::Visor:
            p.C.FillRoundedRect(l - 4 * s, t - 4 * s, r + 4 * s, b + 2 * s, 6 * s, o.Shirt);
            p.C.FillRoundedRect(l + 2 * s, t + 6 * s, r - 2 * s, b - 6 * s, 4 * s, o.Extra);
            p.C.FillRect(l + 5 * s, t + 9 * s, l + 12 * s, t + 13 * s, White, 0.6f);
            break;
        case Outfit::Head::Robot:
            p.C.Line(x, t, x, t - 12 * s, 2 * s, Scale(o.Extra, 0.7f));
            p.C.FillCircle(x, t - 13 * s, 3.5f * s, Rgb(0xFF5A4A));
            break;
    }
    // The eyes go on after the headgear, which may have painted over the face. A visor hides them.
    // The pupils sit at the right end of the whites, so the figure looks to the right.
    if (o.HeadKind != Outfit::Head::Visor) {
        Color eye = o.HeadKind == Outfit::Head::Robot ? Rgb(0x6FF0FF) : Rgb(0x2A2A40);
        // In a hood the eyes move up one unit, to 13..18 below the head's top, inside the opening
        // at 10..20. The mouth would fall below that opening and is left out.
        float ey = o.HeadKind == Outfit::Head::Hood ? t + 13 * s : t + 14 * s;
        p.C.FillRect(x - 10 * s, ey, x - 4 * s, ey + 5 * s, White);
        p.C.FillRect(x + 4 * s, ey, x + 10 * s, ey + 5 * s, White);
        p.C.FillRect(x - 7 * s, ey, x - 4 * s, ey + 5 * s, eye);
        p.C.FillRect(x + 7 * s, ey, x + 10 * s, ey + 5 * s, eye);
        if (o.HeadKind != Outfit::Head::Hood)
            p.C.FillRect(x - 5 * s, t + 24 * s, x + 5 * s, t + 26.5f * s, Scale(face, 0.7f));
    }
}

void DrawAnimal(Painter& p, float x, float ground, float scale, Beast kind, Color coat, bool facingLeft) {
    const float s = p.U * scale;
    const float dir = facingLeft ? -1.0f : 1.0f;
    auto rect = [&](float x0, float y0, float x1, float y1, Color c) {
        float a = x + dir * x0, b = x + dir * x1;
        p.C.FillRect(std::min(a, b), ground + y0 * s, std::max(a, b), ground + y1 * s, c);
    };
    // Points are in units from the animal's feet, x forward and negative y up. The vector is taken
    // by value, so the caller's points stay unchanged. Mirroring reverses the winding, which
    // FillPolygon accepts.
    auto poly = [&](std::vector<Point> points, Color c) {
        for (Point& point : points) point = {x + dir * point.X * s, ground + point.Y * s};
        p.C.FillPolygon(points, c);
    };
    const Color dark = Scale(coat, 0.72f);
    // The crawler shares nothing with the four-legged build below, so it is finished here. Its
    // four pairs of legs bend at a raised knee and are painted first, so that the body covers
    // their roots.
    if (kind == Beast::Crawler) {
        for (int leg = 0; leg < 4; ++leg)
            for (float side : {-1.0f, 1.0f}) {
                float lx = x + (leg - 1.5f) * 10 * s;
                p.C.Line(lx, ground - 14 * s, lx + side * 18 * s, ground - 22 * s, 3 * s, dark);
                p.C.Line(lx + side * 18 * s, ground - 22 * s, lx + side * 24 * s, ground, 3 * s, dark);
            }
        p.C.FillEllipse(x, ground - 16 * s, 26 * s, 14 * s, coat);
        p.C.FillEllipse(x + dir * 26 * s, ground - 18 * s, 12 * s, 10 * s, Scale(coat, 1.1f));
        for (float e : {-4.0f, 4.0f}) {
            // The eyes lie 28 and 32 units ahead of x at slightly different heights, each a bright
            // dot over its own glow.
            p.C.Glow(x + dir * (30 + e * 0.5f) * s, ground - 20 * s + e * s * 0.3f, 6 * s, Rgb(0xFF3030), 0.8f);
            p.C.FillCircle(x + dir * (30 + e * 0.5f) * s, ground - 20 * s + e * s * 0.3f, 2 * s, Rgb(0xFF6A5A));
        }
        return;
    }
    const bool small = kind == Beast::Cat;
    const float bodyTop = small ? -28.0f : -40.0f, legTop = small ? -12.0f : -16.0f;
    const float bodyLength = small ? 40.0f : (kind == Beast::Cow ? 62.0f : 52.0f);
    // Legs.
    for (float lx : {-bodyLength / 2 + 3, -bodyLength / 2 + 12, bodyLength / 2 - 14, bodyLength / 2 - 5})
        rect(lx, legTop, lx + 7, 0, lx < 0 ? dark : coat);
    // Tail.
    if (kind == Beast::Cat) {
        p.C.Line(x - dir * bodyLength / 2 * s, ground + (bodyTop + 4) * s, x - dir * (bodyLength / 2 + 10) * s,
                 ground + (bodyTop - 16) * s, 4 * s, coat);
    } else if (kind == Beast::Dog || kind == Beast::Dragon) {
        // The offset's sign sets the tail's direction: a dog's ends 10 units above its back, a
        // dragon's 10 units below it. Sheep, pigs and cows get no tail.
        p.C.Line(x - dir * bodyLength / 2 * s, ground + (bodyTop + 6) * s, x - dir * (bodyLength / 2 + 14) * s,
                 ground + (bodyTop - (kind == Beast::Dog ? 10 : -10)) * s, 5 * s, coat);
    }
    // Body.
    if (kind == Beast::Sheep) {
        // The fleece is seven overlapping discs 6 units apart, every second one 6 units lower for
        // a bumpy outline. Its colour is fixed, as is the head's, so a sheep's coat colour shows
        // only on the legs.
        for (int i = 0; i < 7; ++i)
            p.C.FillCircle(x + dir * (-bodyLength / 2 + 8 + i * 6) * s, ground + (bodyTop + 10 + (i % 2) * 6) * s,
                           12 * s, Rgb(0xF4F1EA));
    } else {
        rect(-bodyLength / 2, bodyTop, bodyLength / 2, legTop + 2, coat);
        rect(-bodyLength / 2, legTop - 4, bodyLength / 2, legTop + 2, dark);
    }
    if (kind == Beast::Cow) {
        rect(-18, bodyTop + 4, -4, bodyTop + 16, Rgb(0x2B2B2B));
        rect(10, bodyTop + 10, 22, bodyTop + 20, Rgb(0x2B2B2B));
    }
    if (kind == Beast::Dragon) {
        poly({{-10, bodyTop}, {14, bodyTop}, {-4, bodyTop - 34}}, Scale(coat, 1.15f));
        poly({{-4, bodyTop}, {14, bodyTop}, {2, bodyTop - 26}}, dark);
        // The body length is 52 here, so the spines start at -20, -11, -2, 7 and 16.
        for (float sx = -bodyLength / 2 + 6; sx < bodyLength / 2 - 4; sx += 9)
            poly({{sx, bodyTop}, {sx + 6, bodyTop}, {sx + 3, bodyTop - 6}}, Rgb(0xF2C14E));
    }
    // Head.
    const float hx = bodyLength / 2 - 6, headSize = small ? 20.0f : 26.0f;
    // Puts a bit more than half of the head above the back: 14.3 of 26 units, or 11 of 20 for a
    // cat.
    const float ht = bodyTop - headSize * 0.55f;
    Color headColor = kind == Beast::Sheep ? Rgb(0x4A4038) : (kind == Beast::Pig ? coat : Scale(coat, 1.05f));
    rect(hx, ht, hx + headSize, ht + headSize, headColor);
    if (kind == Beast::Cat || kind == Beast::Dragon) {
        poly({{hx, ht}, {hx + 7, ht}, {hx + 2, ht - 9}}, kind == Beast::Dragon ? Rgb(0xF2C14E) : coat);
        poly({{hx + headSize - 7, ht}, {hx + headSize, ht}, {hx + headSize - 2, ht - 9}},
             kind == Beast::Dragon ? Rgb(0xF2C14E) : coat);
    } else if (kind == Beast::Dog) {
        rect(hx - 2, ht, hx + 6, ht + 16, dark);
    } else if (kind == Beast::Cow) {
        rect(hx + 2, ht - 6, hx + 6, ht, Rgb(0xE8E2D0));
        rect(hx + headSize - 6, ht - 6, hx + headSize - 2, ht, Rgb(0xE8E2D0));
    }
    // Snout, eye.
    Color snout =
        kind == Beast::Pig ? Scale(coat, 0.85f) : (kind == Beast::Cow ? Rgb(0xE8B4A8) : Scale(headColor, 0.85f));
    rect(hx + headSize - 2, ht + headSize * 0.5f, hx + headSize + (small ? 4 : 8), ht + headSize - 2, snout);
    rect(hx + headSize * 0.55f, ht + headSize * 0.25f, hx + headSize * 0.55f + 5, ht + headSize * 0.25f + 5,
         Rgb(0x1E1E28));
    rect(hx + headSize * 0.55f, ht + headSize * 0.25f, hx + headSize * 0.55f + 2, ht + headSize * 0.25f + 2, White);
    if (kind == Beast::Dragon) {
        // The fiery breath is painted last, so it glows over everything else. Its centre is 62
        // units ahead of x.
        p.C.Glow(x + dir * (hx + headSize + 16) * s, ground + (ht + headSize * 0.75f) * s, 14 * s, Rgb(0xFF9A2A), 0.8f);
    }
}

// Unlike the standing figures, a ghost is placed by a point inside its body and not by the ground,
// so it can float. The opacity applies to every part, and the halo keeps 0.3 of it.
void DrawGhost(Painter& p, float x, float y, float scale, float opacity) {
    const float s = p.U * scale;
    const Color body = Rgb(0xEEF3FF);
    p.C.Glow(x, y, 60 * s, Rgb(0xBFD4FF), 0.3f * opacity);
    p.C.FillRoundedRect(x - 22 * s, y - 30 * s, x + 22 * s, y + 22 * s, 20 * s, body, opacity);
    // Four discs 11 units apart, each 11 wide, touch side by side and span exactly the body's 44
    // units, which makes a scalloped hem.
    for (int i = 0; i < 4; ++i) p.C.FillCircle(x - 16.5f * s + i * 11 * s, y + 22 * s, 5.5f * s, body, opacity);
    p.C.FillRect(x - 11 * s, y - 12 * s, x - 4 * s, y - 3 * s, Rgb(0x2A2F4A), opacity);
    p.C.FillRect(x + 4 * s, y - 12 * s, x + 11 * s, y - 3 * s, Rgb(0x2A2F4A), opacity);
    p.C.FillRoundedRect(x - 4 * s, y + 2 * s, x + 4 * s, y + 10 * s, 4 * s, Rgb(0x2A2F4A), opacity);
}

}  // namespace art::kit

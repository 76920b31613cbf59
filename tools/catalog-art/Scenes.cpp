/*
 * Paints a catalogue picture from a theme such as "castle:citadel", two seeds and a size. The
 * theme is looked up in one table that ties each family's names to its painter, and that painter
 * draws from back to front, so a later shape covers an earlier one. The outdoor scenes share a
 * sequence: choose the light, paint the sky, shape and level the land, paint it, then stand props
 * on the heights read back from it. The painters share state through the Painter's two random
 * streams and its Time, so adding, dropping or moving a draw changes everything drawn later from
 * the same stream. A checker explains a bad theme in words, because painting itself reports
 * nothing.
 */
#include "Scenes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "SceneKit.h"

namespace art {
namespace {

using namespace kit;
constexpr float Pi = 3.14159265f;
const Color White = Rgb(0xFFFFFF);

// ---- shared looks --------------------------------------------------------------------------

const GroundLook Meadow{Rgb(0x86C663), Rgb(0x3F8A3C)};
const GroundLook Snow{Rgb(0xF4F8FB), Rgb(0xC3D2E0)};
const GroundLook Sand{Rgb(0xEED08A), Rgb(0xCFA257)};
const GroundLook JungleFloor{Rgb(0x56A64A), Rgb(0x27692F)};

// Int's upper bound counts as a possible result, hence size - 1; the list must not be empty. The
// caller's choice of stream decides whether the colour is shared by an add-on's pictures (Style)
// or belongs to this one (Shot). Adding or reordering list entries changes the colour existing
// seeds get.
Color Pick(Random& random, std::initializer_list<int> colors) {
    int index = random.Int(0, static_cast<int>(colors.size()) - 1);
    return Rgb(*(colors.begin() + index));
}

void ChooseLight(Painter& p, float day, float sunset, float dawn) {
    float draw = p.Shot.Unit();
    p.Time = draw < day                   ? Light::Day
             : draw < day + sunset        ? Light::Sunset
             : draw < day + sunset + dawn ? Light::Dawn
                                          : Light::Night;
}

// Sky and two ranges of far hills; returns the horizon (pixels).
float Backdrop(Painter& p, Color farHills, Color nearHills, int clouds = 3) {
    // At 360 pixels high this is 223 pixels down, well above the 0.78 to 0.84 of the height where
    // the callers place their land, which leaves room for both ranges.
    const float horizon = p.H * 0.62f;
    DrawSky(p, horizon, clouds);
    // Both ranges are blended with the sky's horizon colour, the far one more strongly (0.4 of its
    // own colour against 0.7), so distance shows as haze.
    const Color haze = LookOf(p.Time).Horizon;
    const float dim = p.Time == Light::Night ? 0.45f : 1.0f;
    // The far range goes first because a ridge fills everything below its outline. Its crest can
    // rise 78 units above the horizon (8 + 70), the near one's no more than 20 (46 - 26), so the
    // far hills stay visible behind the near ones.
    DrawRidge(p, horizon - p.Px(8), p.Px(70), Scale(Mix(haze, farHills, 0.4f), dim));
    DrawRidge(p, horizon + p.Px(26), p.Px(46), Scale(Mix(haze, nearHills, 0.7f), dim));
    return horizon;
}

// Halves the brightness of both ground colours at night and returns the look untouched otherwise.
// It works on a copy, so the shared constants such as Meadow keep their daytime colours.
GroundLook AtNight(const Painter& p, GroundLook look) {
    if (p.Time != Light::Night) return look;
    look.Top = Scale(look.Top, 0.5f);
    look.Body = Scale(look.Body, 0.5f);
    return look;
}

// Divides the width between the margins into `count` equal cells and puts one x in the middle half
// of each, so results ascend and neighbours are at least half a cell apart. For 640 pixels, margin
// 70 and count 2 a cell is 250 wide: the first x falls in 132.5 to 257.5, the second in 382.5 to
// 507.5.
std::vector<float> Spread(Painter& p, int count, float margin) {
    std::vector<float> xs;
    // A negative count would turn into a huge size_t. With zero or less the loop doesn't run
    // either, so the division by `count` isn't reached and the result is empty.
    xs.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        xs.push_back(margin + (i + p.Shot.Range(0.25f, 0.75f)) * (p.W - 2 * margin) / count);
    return xs;
}

// ---- families ------------------------------------------------------------------------------

void Village(Painter& p, std::string_view motif) {
    // The shares add up to 1, which leaves none for night.
    ChooseLight(p, 0.6f, 0.25f, 0.15f);
    // The three Style picks come before the motif is looked at, so an add-on's cottages, villa and
    // patio get the same walls, roofs and leaves. Moving one into a branch would break that match.
    const Color wall = Pick(p.Style, {0xE8D5B0, 0xC8A06A, 0xF0E6D2, 0xD9B38C});
    const Color roof = Pick(p.Style, {0xB5533C, 0x5A6B8C, 0x8A4A3A, 0x4F7A4A});
    const Color leaves = Pick(p.Style, {0x4E9F3D, 0x5DAA48, 0x3F8F45});
    Backdrop(p, Rgb(0x6E9F6A), Rgb(0x5E9F4E));
    Terrain land = MakeTerrain(p, p.H * 0.8f, p.Px(18));
    if (motif == "villa") {
        const float shore = p.W * p.Shot.Range(0.55f, 0.65f);
        const float level = p.H * 0.82f;
        // The meadow slopes down into the sea at the shore, below the picture's foot.
        const float slope = p.Px(40);
        // Blends each height from dry land to 10 units below the picture's foot across a strip 80
        // units wide centred on the shore. The weight beach² (3 - 2 beach) starts and ends flat,
        // so the slope has no kink. At 640 x 360 with dry land at 283.2, the ground at the shore
        // itself has weight 0.5 and lies at 326.6, halfway to 370.
        land.Reshape([&](float x, float top) {
            const float beach = std::clamp((x - (shore - slope)) / (2 * slope), 0.0f, 1.0f);
            // Y grows downwards, so min keeps the land at least 12 units above the water before
            // the slope begins; otherwise a low hollow in the hills could lie under the sea's
            // level.
            const float dry = std::min(top, level - p.Px(12));
            return dry + (p.H + p.Px(10) - dry) * beach * beach * (3 - 2 * beach);
        });
        const float villaX = shore * 0.55f;
        // Levelling follows Reshape so that it works from the final heights. In the other order
        // Reshape could change the ground after it had been levelled.
        Flatten(land, villaX - p.Px(80), villaX + p.Px(80));
        DrawTerrain(p, land, AtNight(p, Meadow));
        // The water starts where the slope begins, and with the land as its bed it stops at the
        // ground instead of painting over the beach. The opacity is spelled out because `bed`
        // comes after it in the parameter list.
        DrawWater(p, level, shore - slope, p.W, Rgb(0x5FB8E0), Rgb(0x1F5F8F), 0.88f, &land);
        DrawTree(p, p.Px(30), land.TopAt(p.Px(30)), 0.9f, leaves);
        DrawVilla(p, villaX, land.TopAt(villaX), 1.0f, roof);
        // Keeps the boat at least 60 units out from the shore, past the 40 units where the slope
        // ends, and its centre 50 units from the right edge. The hull runs from 4 units above the
        // water level to 8 below, so it looks afloat.
        const float boatX = p.Shot.Range(shore + p.Px(60), p.W - p.Px(50));
        p.C.FillPolygon({{boatX - p.Px(30), level - p.Px(4)},
                         {boatX + p.Px(30), level - p.Px(4)},
                         {boatX + p.Px(22), level + p.Px(8)},
                         {boatX - p.Px(22), level + p.Px(8)}},
                        Rgb(0xF4F1EA));
        p.C.FillRect(boatX - p.Px(30), level - p.Px(4), boatX + p.Px(30), level - p.Px(1), roof);
        return;
    }
    if (motif == "patio") {
        const float cx = p.W * p.Shot.Range(0.4f, 0.6f);
        // The level strip reaches 120 units to each side while the furniture stays within about
        // 70, so the single height `g` serves umbrella, table and chairs. The house and the tree
        // stand outside the strip and look up their own ground.
        Flatten(land, cx - p.Px(120), cx + p.Px(120));
        DrawTerrain(p, land, AtNight(p, Meadow));
        const float g = land.TopAt(cx);
        DrawHouse(p, cx - p.Px(190), land.TopAt(cx - p.Px(190)), 1.2f, wall, roof);
        DrawTree(p, cx + p.Px(200), land.TopAt(cx + p.Px(200)), 1.1f, leaves);
        // Umbrella, table and two chairs.
        p.C.Line(cx, g - p.Px(78), cx, g, p.Px(3), Rgb(0x6B5A48));
        // The function given to FillShape acts as a distance: negative inside the shape, positive
        // outside. The box before it must enclose the whole shape, here half an ellipse 58 units
        // to each side and 28 high.
        p.C.FillShape(
            cx - p.Px(60), g - p.Px(104), cx + p.Px(60), g - p.Px(74),
            [&](float x, float y) {
                float dx = (x - cx) / p.Px(58), dy = (y - (g - p.Px(76))) / p.Px(28);
                // The larger of two distances is an intersection: inside the ellipse and above the
                // rim. With one pixel per unit, 90 above the ground on the pole gives max(-14,
                // -14), which is inside; 75 above gives max(-27, 1), which is below the rim and so
                // outside.
                return std::max((std::sqrt(dx * dx + dy * dy) - 1) * p.Px(28), y - (g - p.Px(76)));
            },
            roof);
        // i takes -2, 0 and 2, which hangs three darker tabs at -24, 0 and 24 units over the lower
        // edge of the shade.
        for (int i = -2; i <= 2; i += 2)
            p.C.FillRect(cx + i * p.Px(12) - p.Px(4), g - p.Px(78), cx + i * p.Px(12) + p.Px(4), g - p.Px(74),
                         Scale(roof, 0.7f));
        p.C.FillRect(cx - p.Px(34), g - p.Px(34), cx + p.Px(34), g - p.Px(28), Rgb(0xF4F1EA));
        p.C.FillRect(cx - p.Px(28), g - p.Px(28), cx - p.Px(24), g, Rgb(0xD8D4CA));
        p.C.FillRect(cx + p.Px(24), g - p.Px(28), cx + p.Px(28), g, Rgb(0xD8D4CA));
        for (float side : {-1.0f, 1.0f}) {
            float chair = cx + side * p.Px(58);
            p.C.FillRect(chair - p.Px(12), g - p.Px(22), chair + p.Px(12), g - p.Px(18), wall);
            p.C.FillRect(chair + side * p.Px(8), g - p.Px(46), chair + side * p.Px(12), g, Scale(wall, 0.8f));
            p.C.FillRect(chair - side * p.Px(10) - p.Px(2), g - p.Px(18), chair - side * p.Px(10) + p.Px(2), g,
                         Scale(wall, 0.8f));
        }
        DrawFlowers(p, land, 26, p.Style.Range(0, 360));
        return;
    }
    std::vector<float> houses = Spread(p, p.Shot.Int(2, 3), p.Px(70));
    // Level strips can overlap: three houses in a 640 x 360 picture may be only 83 pixels apart,
    // less than the 100 each strip spans. A later Flatten can therefore move ground under an
    // earlier house, which is why heights are read again when the houses are drawn.
    for (float x : houses) Flatten(land, x - p.Px(50), x + p.Px(50));
    // All levelling must be finished here. The land is painted from its current samples, and props
    // placed on heights changed afterwards would float above the painted ground or sink into it.
    DrawTerrain(p, land, AtNight(p, Meadow));
    // One tree per gap between neighbouring houses. Testing i + 1 rather than comparing with
    // size() - 1 avoids unsigned wrap-around on an empty list.
    for (std::size_t i = 0; i + 1 < houses.size(); ++i) {
        float tx = (houses[i] + houses[i + 1]) / 2 + p.Shot.Range(-10, 10) * p.U;
        DrawTree(p, tx, land.TopAt(tx), p.Shot.Range(0.8f, 1.1f), leaves);
    }
    // The houses come after the trees and cover any branches that reach behind them.
    for (float x : houses) DrawHouse(p, x, land.TopAt(x), p.Shot.Range(0.9f, 1.15f), wall, roof);
    // front() needs at least one house, and the draw above gives two or three. It is also the
    // leftmost, since Spread returns ascending positions, and its margin of 70 units keeps the
    // fence's end to the right of the picture's edge.
    DrawFence(p, 0, houses.front() - p.Px(60), land, Rgb(0xA07848));
    DrawFlowers(p, land, 18, p.Style.Range(0, 360));
}

void Winter(Painter& p, std::string_view motif) {
    ChooseLight(p, 0.45f, 0.2f, 0.35f);
    // The snow and its hills use pale colours, and the shares above add up to 1, so this family
    // doesn't pass its ground through AtNight.
    Backdrop(p, Rgb(0xAFC6DA), Rgb(0xDCE8F2), 2);
    Terrain land = MakeTerrain(p, p.H * 0.8f, p.Px(22));
    const Color needles = Pick(p.Style, {0x2F6B4F, 0x3A7A5A, 0x2C5E4A});
    if (motif == "fortress") {
        const float x = p.W * 0.5f;
        Flatten(land, x - p.Px(140), x + p.Px(140));
        DrawTerrain(p, land, Snow);
        DrawCastle(p, x, land.TopAt(x), 0.95f, Rgb(0xB9D3E6), Rgb(0x5B86B5), Pick(p.Style, {0x8FE3FF, 0xE0F4FF}));
        // The two pines frame the castle from 40 units inside each edge and read their own ground
        // there.
        for (float px : {p.Px(40), p.W - p.Px(40)}) DrawPine(p, px, land.TopAt(px), 1.1f, needles, true);
    } else {
        const float cabin = p.W * p.Shot.Range(0.35f, 0.6f);
        Flatten(land, cabin - p.Px(55), cabin + p.Px(55));
        DrawTerrain(p, land, Snow);
        // A tree within 70 units of the cabin is dropped, so a picture may show fewer than five. A
        // dropped tree also takes no size draw, so moving the cabin can change the sizes of the
        // trees after it.
        for (float px : Spread(p, 5, p.Px(20)))
            if (std::fabs(px - cabin) > p.Px(70))
                DrawPine(p, px, land.TopAt(px), p.Shot.Range(0.8f, 1.3f), needles, true);
        if (motif == "frontier") {
            const float g = land.TopAt(cabin);
            // The tent is two triangles: the cloth, then the dark opening over its middle. Both
            // stand on the height at the cabin's centre, which was levelled 55 units to each side.
            p.C.FillPolygon({{cabin - p.Px(46), g}, {cabin + p.Px(46), g}, {cabin, g - p.Px(60)}}, Rgb(0xC9A27A));
            p.C.FillPolygon({{cabin - p.Px(12), g}, {cabin + p.Px(12), g}, {cabin, g - p.Px(34)}}, Rgb(0x4A3526));
            const float fire = cabin + p.Px(80);
            // The glow goes under the flames, then the orange flame, then the smaller yellow one.
            // Any other order would hide the brighter core.
            p.C.Glow(fire, g - p.Px(10), p.Px(60), Rgb(0xFFB347), 0.6f);
            p.C.FillPolygon({{fire - p.Px(9), g}, {fire + p.Px(9), g}, {fire, g - p.Px(24)}}, Rgb(0xFF8C2A));
            p.C.FillPolygon({{fire - p.Px(4), g}, {fire + p.Px(5), g}, {fire, g - p.Px(13)}}, Rgb(0xFFE08A));
            // The values follow Outfit's field order: skin, hair, shirt, pants, shoes, head,
            // extra. Holds is left out and stays None.
            Outfit fur{Rgb(0xE8B894), Rgb(0x5A3A22),      Rgb(0x8A5A3A), Rgb(0x4A4A58),
                       Rgb(0x3A2A20), Outfit::Head::Hood, Rgb(0xD8CFC0)};
            // A scale of 0.55 makes the figure about 68 units tall (0.55 x 124), a little more
            // than the 60-unit tent beside it.
            DrawCharacter(p, fire + p.Px(50), land.TopAt(fire + p.Px(50)), 0.55f, fur, 0.3f);
        } else {
            DrawHouse(p, cabin, land.TopAt(cabin), 1.0f, Rgb(0x8A5A3A), Rgb(0x6B3A2A), true);
        }
    }
    // The number of flakes follows the width, 60 at 640 pixels and 24 at 256, so small pictures
    // aren't crowded. They come last and fall in front of everything.
    for (int i = 0; i < static_cast<int>(60 * p.W / 640); ++i)
        p.C.FillCircle(p.Shot.Range(0, p.W), p.Shot.Range(0, p.H), p.Px(p.Shot.Range(1, 2.4f)), White,
                       p.Shot.Range(0.5f, 0.9f));
}

void Castle(Painter& p, std::string_view motif) {
    const bool citadel = motif == "citadel";
    // The citadel leans towards sunset. For the other motif the shares add up to 0.9, so one
    // picture in ten is a night scene, and the ground goes through AtNight for that case.
    if (citadel)
        ChooseLight(p, 0.3f, 0.6f, 0.1f);
    else
        ChooseLight(p, 0.6f, 0.2f, 0.1f);
    Backdrop(p, Rgb(0x7C8FA8), Rgb(0x5E8F4E));
    Terrain land = MakeTerrain(p, p.H * 0.84f, p.Px(16));
    const float x = p.W * p.Shot.Range(0.42f, 0.58f);
    // The level strip spans 300 units, wide enough for the castle to stand on one height; the
    // trees at the edges use their own.
    Flatten(land, x - p.Px(150), x + p.Px(150));
    DrawTerrain(p, land, AtNight(p, Meadow));
    const Color flag = Pick(p.Style, {0xD9423A, 0xF2C14E, 0x3A7BD5, 0x7A3FB0});
    if (citadel)
        DrawCastle(p, x, land.TopAt(x), 1.05f, Rgb(0xC9A27A), Rgb(0x8A3A3A), flag);
    else
        DrawCastle(p, x, land.TopAt(x), 0.95f, Rgb(0x9A9CA0), Rgb(0x3F5A8A), flag);
    // These trees have a fixed green instead of a Style pick, so foliage doesn't differ from one
    // castle add-on to another.
    for (float tx : {p.Px(36), p.W - p.Px(36)}) DrawTree(p, tx, land.TopAt(tx), 0.8f, Rgb(0x4E9F3D));
}

void Jungle(Painter& p, std::string_view motif) {
    ChooseLight(p, 0.7f, 0.2f, 0.1f);
    Backdrop(p, Rgb(0x2F7A4A), Rgb(0x2E8A3A), 2);
    Terrain land = MakeTerrain(p, p.H * 0.84f, p.Px(14));
    const Color leaves = Pick(p.Style, {0x2F8A3A, 0x3A9A2E, 0x267A44});
    const float x = p.W * p.Shot.Range(0.4f, 0.6f);
    // Both motifs build at x on the height `g`, so the strip is levelled once, before the land is
    // painted and before the motif matters.
    Flatten(land, x - p.Px(110), x + p.Px(110));
    DrawTerrain(p, land, AtNight(p, JungleFloor));
    const float g = land.TopAt(x);
    if (motif == "treehouse") {
        // The tree is laid out in a unit 1.2 times the normal one, so a new size needs this factor
        // and the one in the house's scale below changed together. The crown tops out at 280 of
        // these, 336 normal units above the ground, and so runs past the picture's upper edge.
        const float s = p.U * 1.2f;
        p.C.FillRect(x - 16 * s, g - 170 * s, x + 16 * s, g, Rgb(0x6B4A2A));
        p.C.FillRect(x - 16 * s, g - 170 * s, x - 8 * s, g, Rgb(0x5A3D22));
        p.C.FillRoundedRect(x - 110 * s, g - 250 * s, x + 110 * s, g - 160 * s, 10 * s, leaves);
        p.C.FillRoundedRect(x - 70 * s, g - 280 * s, x + 80 * s, g - 230 * s, 10 * s, Scale(leaves, 1.1f));
        p.C.FillRect(x - 70 * s, g - 112 * s, x + 70 * s, g - 104 * s, Rgb(0x8A6A3E));
        // The house stands on the platform: its ground is the board's upper edge, 112 units up.
        // Drawn after the crown, it stays in front of the leaves.
        DrawHouse(p, x, g - 112 * s, 0.75f * 1.2f, Rgb(0xB8895A), Rgb(0x7A4A2A));
        // The rungs run from 40 to 58 units right of the trunk's centre, exactly between the outer
        // edges of the two rails drawn next.
        for (float ly = g - 100 * s; ly < g; ly += 10 * s)
            p.C.FillRect(x + 40 * s, ly, x + 58 * s, ly + 2.5f * s, Rgb(0x8A6A3E));
        p.C.FillRect(x + 40 * s, g - 104 * s, x + 43 * s, g, Rgb(0x8A6A3E));
        p.C.FillRect(x + 55 * s, g - 104 * s, x + 58 * s, g, Rgb(0x8A6A3E));
    } else {
        const Color stone = Pick(p.Style, {0x9A9A7A, 0xA89A78, 0x8F9A80});
        // Each tier is 26 units high and 22 narrower per side than the one below: half widths 120,
        // 98, 76, 54 and 32. Over each body go a light upper edge and a dark foot, which keep the
        // steps apart although their stone differs by just 3 percent.
        for (int tier = 0; tier < 5; ++tier) {
            float half = p.Px(120 - tier * 22), top = g - p.Px(26 * (tier + 1));
            p.C.FillRect(x - half, top, x + half, top + p.Px(26), Scale(stone, 1 - tier * 0.03f));
            p.C.FillRect(x - half, top, x + half, top + p.Px(4), Scale(stone, 1.12f));
            p.C.FillRect(x - half, top + p.Px(22), x + half, top + p.Px(26), Scale(stone, 0.8f));
        }
        // The dark shrine stands on the fifth tier, whose top is 5 x 26 = 130 units up. A change
        // to the number or height of the tiers has to move this box and the glow at its middle,
        // 143, as well.
        p.C.FillRect(x - p.Px(14), g - p.Px(156), x + p.Px(14), g - p.Px(130), Rgb(0x2A2420));
        // The doorway is 52 units high, two tiers exactly, and must follow them or they would
        // cover it.
        p.C.FillRect(x - p.Px(16), g - p.Px(52), x + p.Px(16), g, Rgb(0x2A2420));
        p.C.Glow(x, g - p.Px(143), p.Px(30), Rgb(0x7FFFD4), 0.6f);
        // A vine starts 60 to 130 units up and hangs down 20 to 50, so even the lowest ends 10
        // units above the ground.
        for (int vine = 0; vine < 9; ++vine) {
            float vx = x + p.Shot.Range(-110, 110) * p.U, vy = g - p.Px(p.Shot.Range(60, 130));
            p.C.Line(vx, vy, vx + p.Px(p.Shot.Range(-4, 4)), vy + p.Px(p.Shot.Range(20, 50)), p.Px(2.5f),
                     Scale(leaves, 0.9f));
        }
    }
    // Drawn last and at a larger scale, the two edge trees read as the foreground.
    for (float tx : {p.Px(34), p.W - p.Px(34)}) DrawTree(p, tx, land.TopAt(tx), 1.3f, leaves);
}

void Desert(Painter& p, std::string_view motif) {
    ChooseLight(p, 0.6f, 0.35f, 0.05f);
    const bool canyon = motif == "outpost";
    // The outpost gets red rock hills, the ruins sandy ones; the rest of the setting is shared up
    // to the buildings.
    Backdrop(p, canyon ? Rgb(0xB8573A) : Rgb(0xE0B070), canyon ? Rgb(0xC8673A) : Rgb(0xD9A860), 1);
    Terrain land = MakeTerrain(p, p.H * 0.84f, p.Px(12));
    const float x = p.W * p.Shot.Range(0.4f, 0.6f);
    Flatten(land, x - p.Px(100), x + p.Px(100));
    DrawTerrain(p, land, Sand);
    const float g = land.TopAt(x);
    if (canyon) {
        const Color wood = Rgb(0x9C7448);
        // The legs lean inwards from 26 units at the ground to 18 at a height of 90. The cabin's
        // floor is at 88, so the cabin, drawn later, hides the leg ends.
        for (float side : {-1.0f, 1.0f})
            p.C.Line(x + side * p.Px(26), g, x + side * p.Px(18), g - p.Px(90), p.Px(5), wood);
        p.C.Line(x - p.Px(24), g - p.Px(30), x + p.Px(22), g - p.Px(60), p.Px(3), wood);
        p.C.FillRect(x - p.Px(34), g - p.Px(126), x + p.Px(34), g - p.Px(88), Scale(wood, 1.1f));
        p.C.FillPolygon({{x - p.Px(42), g - p.Px(126)}, {x + p.Px(42), g - p.Px(126)}, {x, g - p.Px(150)}},
                        Rgb(0x7A4A2A));
        p.C.FillRect(x - p.Px(18), g - p.Px(118), x + p.Px(18), g - p.Px(102), Rgb(0x3A2A20));
        // The tents stand 130 and 120 units from the centre, outside the levelled 100, so each
        // reads its own ground. The cloth colour is picked per tent from Style: the two may
        // differ, but the pair repeats across the add-on.
        for (float tent : {x - p.Px(130), x + p.Px(120)}) {
            float tg = land.TopAt(tent);
            p.C.FillPolygon({{tent - p.Px(40), tg}, {tent + p.Px(40), tg}, {tent, tg - p.Px(46)}},
                            Pick(p.Style, {0xE8DCC0, 0xD9C8A0}));
            p.C.FillPolygon({{tent - p.Px(8), tg}, {tent + p.Px(8), tg}, {tent, tg - p.Px(24)}}, Rgb(0x5A4030));
        }
    } else {
        // The pyramid's foot is at 0.66 of the height, above the outline of the sand at about
        // 0.84, so it stands among the far hills. Its right half is painted again in a darker
        // colour as the shaded side.
        const float px = p.W * p.Shot.Range(0.15f, 0.3f), py = p.H * 0.66f;
        p.C.FillPolygon({{px - p.Px(80), py}, {px + p.Px(80), py}, {px, py - p.Px(70)}}, Rgb(0xE2B878));
        p.C.FillPolygon({{px, py}, {px + p.Px(80), py}, {px, py - p.Px(70)}}, Rgb(0xC99A5A));
        const Color stone = Rgb(0xE6CFA0);
        // Five columns 40 units apart, from -80 to 80 around x, each with its own height. The
        // triangle on top rises 8 units towards the right and makes the broken edge, and the left
        // quarter of the shaft is darkened for roundness.
        for (int i = 0; i < 5; ++i) {
            float cx = x + (i - 2) * p.Px(40), h = p.Px(p.Shot.Range(40, 110));
            p.C.FillRect(cx - p.Px(10), g - h, cx + p.Px(10), g, stone);
            p.C.FillRect(cx - p.Px(10), g - h, cx - p.Px(5), g, Scale(stone, 0.85f));
            p.C.FillPolygon({{cx - p.Px(10), g - h}, {cx + p.Px(10), g - h}, {cx + p.Px(10), g - h - p.Px(8)}}, stone);
            p.C.FillRect(cx - p.Px(14), g - p.Px(8), cx + p.Px(14), g, Scale(stone, 0.9f));
        }
        // A fallen block between the last two columns, painted over the foot of the rightmost.
        p.C.FillRect(x + p.Px(60), g - p.Px(14), x + p.Px(92), g, Scale(stone, 0.95f));
    }
    // Three tries, not three cactuses: one that lands within 120 units of the centre would stand
    // in the buildings and is left out.
    for (int i = 0; i < 3; ++i) {
        float cx = p.Shot.Range(0.05f, 0.95f) * p.W;
        if (std::fabs(cx - x) > p.Px(120)) DrawCactus(p, cx, land.TopAt(cx), p.Shot.Range(0.7f, 1.1f));
    }
}

void Island(Painter& p, std::string_view motif) {
    ChooseLight(p, 0.6f, 0.3f, 0.1f);
    const float horizon = p.H * 0.6f;
    // There is no Backdrop here, so the sky is drawn directly and the sea meets it without hills.
    DrawSky(p, horizon, 3);
    const float level = p.H * 0.72f;
    Terrain land = MakeTerrain(p, level - p.Px(30), p.Px(10));
    const float centre = p.W * p.Shot.Range(0.35f, 0.5f), half = p.W * 0.28f;
    // A round island rising out of a sandy sea floor: its beach meets the water about `half`
    // from its centre.
    land.Reshape([&](float x, float) {
        // The ground is a parabola that replaces the generated height. At the centre it is level +
        // 40 - 76, or 36 units above the water; it crosses the water where d² = 36/76, about 0.86
        // of `half` out. From d = 1 on, max holds the sea floor 40 units under the surface.
        const float d = std::fabs(x - centre) / (half * 1.25f);
        return level + p.Px(40) - p.Px(76) * std::max(0.0f, 1 - d * d);
    });
    DrawTerrain(p, land, Sand);
    // Without a bed the water covers everything from the level down, and at 0.9 opacity the sunken
    // part of the island still shows faintly. The land has to be painted first for that.
    DrawWater(p, level, 0, p.W, Rgb(0x4FC3D9), Rgb(0x0F4F7A), 0.9f);
    // Smaller y is higher, so the test admits a palm only on ground above the water. It matters
    // when the island's shape or these offsets are changed.
    for (float x : {centre - half * 0.4f, centre + half * 0.15f, centre + half * 0.55f})
        if (land.TopAt(x) < level) DrawPalm(p, x, land.TopAt(x), p.Shot.Range(0.8f, 1.1f));
    const float ship = centre + half + p.Px(90);
    if (motif == "pirate") {
        // The ship is placed relative to the island, which can push it far to the right; min holds
        // its centre at least 60 of its own units from the edge.
        const float s = p.U * 1.1f, sx = std::min(ship, p.W - 60 * s);
        // The deck lies 18 to 24 units above the water and the keel 6 below. The hull is drawn
        // after the sea, so it hides the water behind it.
        p.C.FillPolygon({{sx - 70 * s, level - 18 * s},
                         {sx + 76 * s, level - 24 * s},
                         {sx + 58 * s, level + 6 * s},
                         {sx - 56 * s, level + 6 * s}},
                        Rgb(0x6B4326));
        p.C.FillRect(sx - 70 * s, level - 20 * s, sx + 76 * s, level - 15 * s, Rgb(0xC8A050));
        // Two masts at -28 and 22 units, each with a sail a little wider at the top (60) than at
        // the bottom (52). The black pennant below is tied to the first mast's position and its
        // height of 120.
        for (float m : {-28.0f, 22.0f}) {
            p.C.Line(sx + m * s, level - 18 * s, sx + m * s, level - 120 * s, 4 * s, Rgb(0x4A3020));
            p.C.FillPolygon({{sx + m * s - 30 * s, level - 110 * s},
                             {sx + m * s + 30 * s, level - 110 * s},
                             {sx + m * s + 26 * s, level - 46 * s},
                             {sx + m * s - 26 * s, level - 46 * s}},
                            Rgb(0xF2ECDC));
        }
        p.C.FillPolygon({{sx - 28 * s, level - 120 * s}, {sx - 4 * s, level - 114 * s}, {sx - 28 * s, level - 108 * s}},
                        Rgb(0x222222));
    } else {
        const float g = land.TopAt(centre);
        // The roof triangle reaches down to the sand; the wall and then the door are painted over
        // its lower part, so the roof shows only above and beside them.
        p.C.FillPolygon({{centre - p.Px(36), g}, {centre + p.Px(36), g}, {centre, g - p.Px(40)}}, Rgb(0xD9B860));
        p.C.FillRect(centre - p.Px(26), g - p.Px(16), centre + p.Px(26), g, Rgb(0xA07848));
        p.C.FillRect(centre - p.Px(8), g - p.Px(14), centre + p.Px(8), g, Rgb(0x3A2A20));
        for (int log = 0; log < 4; ++log)
            p.C.FillRect(ship - p.Px(30), level - p.Px(2) + log * p.Px(0.1f), ship + p.Px(30), level + p.Px(4),
                         Rgb(0x9C7448));
        p.C.Line(ship, level, ship, level - p.Px(50), p.Px(3), Rgb(0x6B4A2A));
        p.C.FillPolygon({{ship + p.Px(2), level - p.Px(48)},
                         {ship + p.Px(30), level - p.Px(14)},
                         {ship + p.Px(2), level - p.Px(10)}},
                        Rgb(0xEDE3CC));
    }
}

void SkyIslands(Painter& p, std::string_view motif) {
    ChooseLight(p, 0.65f, 0.2f, 0.15f);
    // The horizon is put at the picture's foot, so the sky's gradient fills the whole height and
    // no land is needed.
    DrawSky(p, p.H, 2);
    const Color cloud = Mix(LookOf(p.Time).Horizon, White, 0.85f);
    // The cloud bank along the foot is made of pieces 110 units wide set 70 apart. Neighbours
    // overlap by 40, so no gap opens, and they reach 20 units below the picture to hide their
    // rounded undersides.
    for (float x = -p.Px(30); x < p.W + p.Px(60); x += p.Px(70))
        p.C.FillRoundedRect(x, p.H - p.Px(54) + p.Shot.Range(-10, 10) * p.U, x + p.Px(110), p.H + p.Px(20), p.Px(24),
                            cloud);
    const int count = motif == "islands" ? 4 : 5;
    const float hue = p.Style.Range(0, 360);
    // One entry per platform, from left to right. The runner at the end is placed between two
    // neighbours in this list.
    std::vector<Point> tops;
    for (int i = 0; i < count; ++i) {
        // Each platform sits at the middle of its share of the width, shifted by up to 12 units.
        float x = (i + 0.5f) * p.W / count + p.Shot.Range(-12, 12) * p.U;
        // Islands float at random heights. The other motifs form a climbing course: with five
        // platforms each is 0.1 of the height above the last, from 0.78 down to 0.38, give or take
        // 14 units.
        float y = motif == "islands" ? p.H * p.Shot.Range(0.35f, 0.7f)
                                     : p.H * 0.78f - i * p.H * 0.5f / count + p.Shot.Range(-14, 14) * p.U;
        float half = p.Px(motif == "islands" ? p.Shot.Range(40, 60) : p.Shot.Range(26, 40));
        tops.push_back({x, y});
        if (motif == "islands") {
            // A floating island: a meadow cap on a rock that tapers to a point below.
            const Color rock = Rgb(0x9A8F84);
            p.C.FillPolygon({{x - half, y + p.Px(6)},
                             {x + half, y + p.Px(6)},
                             {x + half * 0.3f, y + half * 1.3f},
                             {x - half * 0.2f, y + half * 1.1f}},
                            rock);
            // The shaded right side reuses the rock's right-hand corners, so both polygons have to
            // change together.
            p.C.FillPolygon(
                {{x + half * 0.1f, y + p.Px(6)}, {x + half, y + p.Px(6)}, {x + half * 0.3f, y + half * 1.3f}},
                Scale(rock, 0.85f));
            // The cap runs from 2 units above y to 12 below and covers the flat top of the rock,
            // which begins 6 below. y is thus the height on which trees, houses and the runner's
            // path are based.
            p.C.FillRoundedRect(x - half - p.Px(3), y - p.Px(2), x + half + p.Px(3), y + p.Px(12), p.Px(7), Meadow.Top);
            // Even islands carry a tree and odd ones a house, so the four alternate from the left.
            if (i % 2 == 0)
                DrawTree(p, x + p.Shot.Range(-10, 10) * p.U, y, 0.7f, Rgb(0x4E9F3D));
            else
                DrawHouse(p, x, y, 0.55f, Rgb(0xE8D5B0), Hsv(hue, 0.55f, 0.75f));
            continue;
        }
        // A soft cloud platform, lit on top.
        const Color top = motif == "rainbow" ? Hsv(hue + i * 55, 0.45f, 0.97f) : Rgb(0xF7F9FC);
        const float depth = p.Px(26);
        // The darker body goes first and the lighter top over its upper part, which leaves the
        // lower rim as shade. The puffs then break up the flat outline.
        p.C.FillRoundedRect(x - half, y, x + half, y + depth, depth / 2, Scale(top, 0.84f));
        p.C.FillRoundedRect(x - half, y - p.Px(2), x + half, y + depth * 0.6f, depth * 0.3f, top);
        // The middle puff is larger. The exact comparison with 0 works because the value comes
        // straight from the list and isn't calculated.
        for (float puff : {-0.55f, 0.0f, 0.5f})
            p.C.FillCircle(x + puff * half, y + p.Px(2), half * (puff == 0.0f ? 0.34f : 0.26f), top);
        p.C.FillRoundedRect(x - half * 0.8f, y - p.Px(1), x + half * 0.8f, y + p.Px(2), p.Px(1.5f), Scale(top, 1.1f),
                            0.7f);
        // In "clouds" each platform has a golden disc over its middle; in "rainbow" only those
        // with odd i do, moved half way to the right end.
        if (motif == "clouds" || i % 2 == 1) {
            const float cx = x + (motif == "clouds" ? 0 : half * 0.5f);
            p.C.Glow(cx, y - p.Px(24), p.Px(18), Rgb(0xFFE27A), 0.6f);
            p.C.FillCircle(cx, y - p.Px(24), p.Px(7), Rgb(0xF2C14E));
            p.C.FillCircle(cx - p.Px(2), y - p.Px(26), p.Px(2.5f), Rgb(0xFFF2B0));
        }
    }
    // The shirt's hue is opposite the scene's own on the colour wheel, so the small figure stands
    // out from the platforms.
    Outfit runner{Rgb(0xE8B894),      Rgb(0x4A3020), Hsv(hue + 180, 0.6f, 0.85f), Rgb(0x3A4A7A), Rgb(0x2A2A2A),
                  Outfit::Head::Hair, Rgb(0)};
    // The runner leaps from one platform towards the next.
    const std::size_t from = motif == "islands" ? 1 : static_cast<std::size_t>(p.Shot.Int(1, count - 2));
    // With five platforms `from` is 1 to 3, so from + 1 is at most 4, the last index. Fewer than
    // three platforms would leave no valid pair.
    const Point a = tops[from], b = tops[from + 1];
    // The figure is halfway between the two platforms, and its feet are 36 units above the higher
    // one; min picks the higher because y grows downwards.
    DrawCharacter(p, (a.X + b.X) / 2, std::min(a.Y, b.Y) - p.Px(36), 0.5f, runner, 0.9f);
}

// The scene brings its own dark sky and ignores both the motif and p.Time, so it makes no light
// draw.
void Lava(Painter& p, std::string_view) {
    p.C.VerticalGradient(0, p.H, Rgb(0x1C0A0C), Rgb(0x6A1E12));
    DrawRidge(p, p.H * 0.55f, p.Px(90), Rgb(0x3A1A18));
    DrawRidge(p, p.H * 0.68f, p.Px(60), Rgb(0x2A1416));
    const float level = p.H * 0.82f;
    // Fills the lava row by row, the fraction going from 0 at the surface towards 1 at the foot.
    // At 360 pixels high that is 65 rows starting at 295.2.
    for (float y = level; y < p.H; ++y)
        p.C.FillRect(0, y, p.W, y + 1, Mix(Rgb(0xFFC24A), Rgb(0xE0400F), (y - level) / (p.H - level)));
    p.C.FillRect(0, level - p.Px(6), p.W, level, Rgb(0xFF8C2A), 0.5f);
    // The count follows the width: 10 glows at 640 pixels, 4 at 256. They come before the spires,
    // which therefore stand dark against them.
    for (int i = 0; i < static_cast<int>(10 * p.W / 640); ++i)
        p.C.Glow(p.Shot.Range(0, p.W), level, p.Px(40), Rgb(0xFFB347), 0.45f);
    // Rock spires standing in the lava, with glowing seams.
    for (int i = 0; i < 6; ++i) {
        const float x = (i + p.Shot.Range(0.2f, 0.8f)) * p.W / 6;
        const float top = p.H * p.Shot.Range(0.45f, 0.75f);
        // Comes to 8 to 16 units, the half width at the lava; the top is narrowed to 0.55 of it.
        const float half = p.Px(8) * p.Shot.Range(2.0f, 4.0f) / 2;
        const Color stone = Scale(Rgb(0x3B3238), p.Shot.Range(0.85f, 1.1f));
        p.C.FillPolygon({{x - half * 0.55f, top}, {x + half * 0.55f, top}, {x + half, level}, {x - half, level}},
                        stone);
        p.C.FillEllipse(x, top, half * 0.55f, half * 0.3f, Scale(stone, 1.25f));
        // The right face is a darker strip over the body, with both of its right-hand corners
        // shared, so the spire looks lit from the left.
        p.C.FillPolygon({{x + half * 0.15f, top}, {x + half * 0.55f, top}, {x + half, level}, {x + half * 0.3f, level}},
                        Scale(stone, 0.8f));
        for (int seam = 0; seam < 2; ++seam) {
            // The range can't turn round: the lowest top is at 0.75 of the height and the lava at
            // 0.82, a distance of 25 units, while the two insets take 16.
            const float sy = p.Shot.Range(top + p.Px(10), level - p.Px(6));
            // The seam is at least one pixel wide; 1.6 units would be thinner than that in
            // pictures under 225 pixels high.
            p.C.Line(x - half * 0.4f, sy, x + half * 0.2f, sy + p.Px(p.Shot.Range(3, 9)), std::max(1.0f, p.Px(1.6f)),
                     Rgb(0xFF7A2A), 0.8f);
        }
    }
    for (int i = 0; i < static_cast<int>(40 * p.W / 640); ++i) {
        float x = p.Shot.Range(0, p.W), y = p.Shot.Range(0, level);
        p.C.FillRect(x, y, x + p.Px(2.5f), y + p.Px(2.5f), Rgb(0xFFB347), p.Shot.Range(0.4f, 0.9f));
    }
}

void Underwater(Painter& p, std::string_view motif) {
    p.C.VerticalGradient(0, p.H, Rgb(0x3BB0D6), Rgb(0x0A2E52));
    // Each light ray is a slanted band that doubles in width on its way down, from w at the
    // surface to 2w at the foot. An opacity of 0.06 lets crossing rays add up softly.
    for (int ray = 0; ray < 5; ++ray) {
        float x = p.Shot.Range(0, p.W), w = p.Px(p.Shot.Range(20, 50));
        p.C.FillPolygon({{x, 0}, {x + w, 0}, {x + w * 3 - p.Px(80), p.H}, {x + w - p.Px(80), p.H}}, White, 0.06f);
    }
    Terrain floor = MakeTerrain(p, p.H * 0.86f, p.Px(10));
    const float x = p.W * p.Shot.Range(0.4f, 0.6f);
    // Only the base needs level ground. It is done before the floor is painted, while the reef
    // keeps its rolling sand.
    if (motif == "base") Flatten(floor, x - p.Px(150), x + p.Px(150));
    DrawTerrain(p, floor, GroundLook{Rgb(0xE0CC94), Rgb(0x9C8A62)});
    const float hue = p.Style.Range(0, 360);
    for (int weed = 0; weed < static_cast<int>(9 * p.W / 640); ++weed) {
        float wx = p.Shot.Range(0, p.W), g = floor.TopAt(wx), height = p.Px(p.Shot.Range(30, 80));
        // A stalk is a chain of circles from the floor up, shrinking from 4.5 units to about half
        // that. The sine bends it sideways, and adding the weed's number shifts the phase so that
        // neighbours don't sway alike.
        for (float t = 0; t < 1; t += 0.08f)
            p.C.FillCircle(wx + std::sin(t * 6 + weed) * p.Px(5), g - t * height, p.Px(4.5f) * (1 - t * 0.5f),
                           Rgb(0x2E8A4A));
    }
    for (int coral = 0; coral < 4; ++coral) {
        float cx = p.Shot.Range(0, p.W), g = floor.TopAt(cx);
        // Hues are added up without being reduced: 350 + 3 x 40 + 300 = 770. This code, like other
        // scenes here, counts on Hsv taking angles beyond 360.
        Color c = Hsv(hue + coral * 40 + 300, 0.55f, 0.95f);
        for (int blob = 0; blob < 5; ++blob)
            p.C.FillCircle(cx + p.Px(p.Shot.Range(-14, 14)), g - p.Px(p.Shot.Range(4, 26)), p.Px(p.Shot.Range(5, 10)),
                           c);
    }
    if (motif == "base") {
        const float g = floor.TopAt(x);
        // The middle dome has a radius of 62 and the outer ones 44, set 90 apart, so they overlap
        // by 16 units and look joined. The metal ellipse under each is 4 units larger and shows as
        // its rim.
        for (float dx : {-90.0f, 0.0f, 90.0f}) {
            float cx = x + p.Px(dx), r = p.Px(dx == 0 ? 62 : 44);
            p.C.FillEllipse(cx, g, r + p.Px(4), r + p.Px(4), Rgb(0x7A8A99));
            p.C.FillEllipse(cx, g, r, r, Rgb(0x9EDCF2), 0.9f);
            p.C.Glow(cx, g - r * 0.4f, r * 0.8f, Rgb(0xFFF2B0), 0.5f);
            p.C.FillRect(cx - r * 0.5f, g - r * 0.28f, cx + r * 0.5f, g - r * 0.22f, Rgb(0x7A8A99));
            p.C.FillRect(cx - r * 0.05f, g - r * 0.95f, cx + r * 0.05f, g, Rgb(0x7A8A99), 0.6f);
        }
        p.C.FillRect(x - p.Px(150), g - p.Px(10), x + p.Px(150), g + p.Px(6), Rgb(0x5E6B78));
    }
    for (int fish = 0; fish < 6; ++fish) {
        float fx = p.Shot.Range(0, p.W), fy = p.Shot.Range(0.12f, 0.6f) * p.H, s = p.Px(p.Shot.Range(7, 12));
        // The direction turns the whole fish: the tail lies on the side away from dir and the eye
        // on the side towards it.
        float dir = p.Shot.Chance(0.5f) ? 1.0f : -1.0f;
        Color c = Hsv(hue + fish * 55, 0.7f, 1.0f);
        p.C.FillPolygon(
            {{fx - dir * s * 1.2f, fy}, {fx - dir * s * 2.2f, fy - s * 0.8f}, {fx - dir * s * 2.2f, fy + s * 0.8f}},
            Scale(c, 0.85f));
        // The body reaches 1.6 s from the centre and the tail begins at 1.2 s, so drawing the body
        // second hides the joint.
        p.C.FillEllipse(fx, fy, s * 1.6f, s, c);
        p.C.FillCircle(fx + dir * s * 0.8f, fy - s * 0.2f, s * 0.22f, Rgb(0x1E1E28));
    }
    // Bubbles come last and drift in front of everything; the small bright spot at the upper left
    // makes them look round.
    for (int bubble = 0; bubble < 14; ++bubble) {
        float bx = p.Shot.Range(0, p.W), by = p.Shot.Range(0, p.H * 0.8f), r = p.Px(p.Shot.Range(2, 5));
        p.C.FillCircle(bx, by, r, White, 0.35f);
        p.C.FillCircle(bx - r * 0.35f, by - r * 0.35f, r * 0.3f, White, 0.6f);
    }
}

void Space(Painter& p, std::string_view) {
    p.C.VerticalGradient(0, p.H, Rgb(0x070A1C), Rgb(0x1D2250));
    // 160 stars at 640 pixels wide and 64 at 256, over the full height because there is no ground.
    DrawStars(p, static_cast<int>(160 * p.W / 640), p.H);
    const float hue = p.Style.Range(0, 360);
    const float px = p.W * p.Shot.Range(0.1f, 0.3f), py = p.H * p.Shot.Range(0.6f, 0.85f),
                pr = p.Px(p.Shot.Range(70, 110));
    const Color planet = Hsv(hue, 0.45f, 0.8f);
    // Draws half of the planet's ring. It is called once before the planet for the far half and
    // once after for the near half, which is what makes the ring pass around it.
    auto ring = [&](bool front) {
        p.C.FillShape(
            px - pr * 1.8f, py - pr * 0.5f, px + pr * 1.8f, py + pr * 0.5f,
            [&](float x, float y) {
                float dx = (x - px) / (pr * 1.7f), dy = (y - py) / (pr * 0.38f);
                // Distance to the outline of a flat ellipse, less 4 units, gives a band around it.
                // The second term then cuts it at the planet's middle: with a radius of 100, the
                // point 38 below the centre gives max(-4, -38) for the front half, inside, and
                // max(-4, 38) for the back half, outside.
                float ellipse = std::fabs(std::sqrt(dx * dx + dy * dy) - 1) * pr * 0.38f - p.Px(4);
                return std::max(ellipse, front ? py - y : y - py);
            },
            Scale(planet, 1.3f), 0.85f);
    };
    ring(false);
    p.C.FillCircle(px, py, pr, planet);
    // Three stripes at -0.5, -0.05 and 0.4 of the radius from the middle. Each is the overlap of
    // the planet's disc and a strip 12 units high, so its ends follow the round edge.
    for (int band = 0; band < 3; ++band) {
        float by = py - pr * 0.5f + band * pr * 0.45f;
        p.C.FillShape(
            px - pr, by - p.Px(8), px + pr, by + p.Px(8),
            [&](float x, float y) { return std::max(std::hypot(x - px, y - py) - pr, std::fabs(y - by) - p.Px(6)); },
            Scale(planet, 0.85f));
    }
    // The night side is the planet's disc minus an equal disc moved up and to the left; negating
    // the second distance takes its outside. With a radius of 100 the centre gives max(-100, 46)
    // and stays lit, and the point 80 to the right gives max(-20, -28), which is shaded.
    p.C.FillShape(
        px - pr, py - pr, px + pr, py + pr,
        [&](float x, float y) {
            return std::max(std::hypot(x - px, y - py) - pr,
                            -(std::hypot(x - px + pr * 0.45f, y - py + pr * 0.3f) - pr));
        },
        Rgb(0x05060F), 0.45f);
    // The near half has to follow the planet and its shade, or they would cover it.
    ring(true);
    // The station: a hub, modules on a truss, solar wings.
    const float sx = p.W * p.Shot.Range(0.55f, 0.7f), sy = p.H * p.Shot.Range(0.3f, 0.45f), s = p.U;
    const Color metal = Rgb(0xC9CED6), panel = Rgb(0x2F5FA8);
    p.C.FillRect(sx - 150 * s, sy - 3 * s, sx + 150 * s, sy + 3 * s, Rgb(0x8A9099));
    for (float side : {-1.0f, 1.0f}) {
        // The wings are centred on the ends of the truss. Their panels keep 8 units away from its
        // axis, so the beam, 3 units to each side, stays visible between them.
        float wx = sx + side * 150 * s;
        p.C.FillRect(wx - 40 * s, sy - 50 * s, wx + 40 * s, sy - 8 * s, panel);
        p.C.FillRect(wx - 40 * s, sy + 8 * s, wx + 40 * s, sy + 50 * s, panel);
        for (float gx = wx - 40 * s; gx <= wx + 40 * s; gx += 10 * s) {
            p.C.FillRect(gx, sy - 50 * s, gx + s, sy - 8 * s, Rgb(0x7FA8E0), 0.6f);
            p.C.FillRect(gx, sy + 8 * s, gx + s, sy + 50 * s, Rgb(0x7FA8E0), 0.6f);
        }
        p.C.FillRoundedRect(sx + side * 80 * s - 26 * s, sy - 14 * s, sx + side * 80 * s + 26 * s, sy + 14 * s, 10 * s,
                            metal);
    }
    // The hub is drawn over the truss. Its outer radius is 32 and its inner disc 20; the six
    // lights, 60 degrees apart at radius 26, fall in the middle of the rim between them.
    p.C.FillCircle(sx, sy, 32 * s, metal);
    p.C.FillCircle(sx, sy, 20 * s, Rgb(0x9AA2AD));
    for (int i = 0; i < 6; ++i) {
        float a = i * Pi / 3;
        p.C.FillCircle(sx + std::cos(a) * 26 * s, sy + std::sin(a) * 26 * s, 3 * s, Rgb(0xFFE08A));
    }
    p.C.Glow(sx + 150 * s, sy - 60 * s, 10 * s, Rgb(0xFF5A4A), 0.9f);
}

// The clothes' hue comes from Style, with figures 70 degrees apart, while skin and hair come from
// Shot. All three are drawn before the motif is tested, so each call uses up the same draws
// whatever the motif. A call moves both streams on, so the next figure starts from a new hue draw.
Outfit OutfitFor(Painter& p, std::string_view motif, int which) {
    const float hue = p.Style.Range(0, 360) + which * 70;
    const Color skin = Pick(p.Shot, {0xF1C9A5, 0xE0AC84, 0xB07A56, 0x8A5A3C});
    const Color hair = Pick(p.Shot, {0x3A2A1E, 0x6B4A2A, 0xD9B060, 0x1E1E24});
    if (motif == "knight")
        return {skin,          hair,
                Rgb(0xB8BEC8), Rgb(0x8A9099),
                Rgb(0x5A5F68), Outfit::Head::Helmet,
                Rgb(0xA8AEB8), Outfit::Held::Sword};
    if (motif == "astronaut")
        return {
            skin, hair, Rgb(0xF2F4F7), Rgb(0xDDE1E7), Hsv(hue, 0.5f, 0.6f), Outfit::Head::Visor, Hsv(hue, 0.4f, 0.55f)};
    if (motif == "farmer")
        return {skin,
                hair,
                Hsv(hue, 0.45f, 0.85f),
                Rgb(0x3F5F9A),
                Rgb(0x5A3A22),
                Outfit::Head::Hat,
                Rgb(0xE3C46A),
                Outfit::Held::Tool};
    if (motif == "ninja")
        return {skin,          hair,
                Rgb(0x25252E), Rgb(0x1C1C24),
                Rgb(0x141418), Outfit::Head::Hood,
                Rgb(0x25252E), Outfit::Held::Sword};
    // Anything not matched above becomes the robot, including a motif this function doesn't know.
    return {skin,
            hair,
            Hsv(hue, 0.25f, 0.75f),
            Hsv(hue, 0.2f, 0.55f),
            Rgb(0x4A4F58),
            Outfit::Head::Robot,
            Hsv(hue, 0.2f, 0.8f)};
}

void Skins(Painter& p, std::string_view motif) {
    const float hue = p.Style.Range(0, 360);
    p.C.VerticalGradient(0, p.H, Hsv(hue, 0.35f, 0.95f), Hsv(hue + 30, 0.55f, 0.55f));
    // Ten faint squares, up to 120 units across, add depth to the plain gradient; being the
    // backdrop, they precede the stage.
    for (int i = 0; i < 10; ++i) {
        float x = p.Shot.Range(0, p.W), y = p.Shot.Range(0, p.H * 0.7f), r = p.Px(p.Shot.Range(20, 60));
        p.C.FillRoundedRect(x - r, y - r, x + r, y + r, r * 0.2f, White, 0.07f);
    }
    const float ground = p.H * 0.86f;
    p.C.FillRoundedRect(p.W * 0.08f, ground - p.Px(6), p.W * 0.92f, ground + p.Px(30), p.Px(10),
                        Scale(Hsv(hue, 0.3f, 0.9f), 0.9f));
    p.C.FillRect(p.W * 0.08f + p.Px(8), ground - p.Px(6), p.W * 0.92f - p.Px(8), ground - p.Px(2), White, 0.35f);
    // Wide pictures have room for three figures; square and tall ones show one larger figure.
    const int count = p.W > p.H ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        // Three figures stand at 0.22, 0.50 and 0.78 of the width.
        float x = count == 1 ? p.W / 2 : p.W * (0.22f + 0.28f * i);
        // At scale 2.1 a figure is 260 units tall. The ground is about 310 units down, so some 50
        // remain above its head; a larger scale eats into that.
        float scale = count == 1 ? 2.1f : (i == 1 ? 2.0f : 1.6f);
        // The shadow grows with the figure: 40 units to each side at scale 1.6, 50 at 2.0. It is
        // painted before the figure so that the shoes cover it.
        p.C.FillEllipse(x, ground, p.Px(40 * scale / 1.6f), p.Px(6), Rgb(0x000000), 0.18f);
        DrawCharacter(p, x, ground, scale, OutfitFor(p, motif, i), p.Shot.Range(-0.6f, 0.6f));
    }
}

// Textures: a heap of blocks in one material set, each face split into 4 x 4 pixels.
void Textures(Painter& p, std::string_view motif) {
    // One block type. Noise is the largest share by which a face pixel may be brightened or
    // darkened, so 0.1 gives factors from 0.9 to 1.1.
    struct Material {
        Color Top, Side;
        float Noise;
    };
    // Each motif fills in five materials, and anything unmatched gets the last set. The choice of
    // block below goes by the set's size, so a set may be longer or shorter but not empty.
    std::vector<Material> set;
    if (motif == "pastel")
        set = {{Rgb(0xA8E6A1), Rgb(0x98D891), 0.05f},
               {Rgb(0xD7CCF0), Rgb(0xC8BCE8), 0.05f},
               {Rgb(0xFFD6E0), Rgb(0xF2BCCB), 0.05f},
               {Rgb(0xBDE6F2), Rgb(0xA8D8EA), 0.05f},
               {Rgb(0xFFF1B8), Rgb(0xF2E0A0), 0.05f}};
    else if (motif == "medieval")
        set = {{Rgb(0x8F8F8F), Rgb(0x7A7A7A), 0.14f},
               {Rgb(0x6B4A2E), Rgb(0x5A3D22), 0.12f},
               {Rgb(0x9A5A3A), Rgb(0x8A4A30), 0.1f},
               {Rgb(0x6E8F5E), Rgb(0x627F52), 0.12f},
               {Rgb(0xB8A888), Rgb(0xA89878), 0.1f}};
    else if (motif == "autumn")
        set = {{Rgb(0xE0862A), Rgb(0xC8742A), 0.12f},
               {Rgb(0xC8502A), Rgb(0xB04424), 0.12f},
               {Rgb(0xF2C14E), Rgb(0xDDAA3C), 0.1f},
               {Rgb(0x8A9A3A), Rgb(0x7A8A30), 0.1f},
               {Rgb(0xA0522D), Rgb(0x8C4626), 0.1f}};
    else
        set = {{Rgb(0x5FD35F), Rgb(0x4CBF5A), 0.1f},
               {Rgb(0x4FA8FF), Rgb(0x3A88E0), 0.08f},
               {Rgb(0xF2F2F2), Rgb(0xD8D8D8), 0.06f},
               {Rgb(0xFFD23F), Rgb(0xE0B020), 0.08f},
               {Rgb(0xA0A0A8), Rgb(0x8A8A92), 0.12f}};
    const float hue = p.Style.Range(0, 360);
    p.C.VerticalGradient(0, p.H, Hsv(hue, 0.25f, 0.35f), Hsv(hue, 0.35f, 0.15f));
    p.C.Glow(p.W / 2, p.H * 0.45f, p.W * 0.6f, Hsv(hue, 0.3f, 0.8f), 0.35f);
    // The cube's edge in pixels.
    const float a = p.Px(p.W > p.H ? 46 : 40);
    // 0.866 is the cosine of 30 degrees: in this slanted view an edge running sideways covers dx
    // across and a / 2 up or down.
    const float dx = a * 0.866f;
    // Paints a parallelogram spanned by u and v from `origin` as 16 cells, each with its own
    // brightness draw. The same code serves all three faces because the slant is entirely in u and
    // v.
    auto face = [&](Point origin, Point u, Point v, Color base, float noise) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                Point o{origin.X + u.X * i / 4 + v.X * j / 4, origin.Y + u.Y * i / 4 + v.Y * j / 4};
                Color c = Scale(base, 1 + p.Shot.Range(-noise, noise));
                p.C.FillPolygon({o,
                                 {o.X + u.X / 4, o.Y + u.Y / 4},
                                 {o.X + u.X / 4 + v.X / 4, o.Y + u.Y / 4 + v.Y / 4},
                                 {o.X + v.X / 4, o.Y + v.Y / 4}},
                                c);
            }
    };
    // (cx, cy) is the corner nearest the viewer, where the three visible faces meet; the cube
    // reaches a above and a below it. The two sides use the same colour at 0.82 and 0.64
    // brightness, which is what makes the block look solid.
    auto cube = [&](float cx, float cy, const Material& m) {
        face({cx - dx, cy - a / 2}, {dx, -a / 2}, {dx, a / 2}, m.Top, m.Noise);           // top
        face({cx - dx, cy - a / 2}, {dx, a / 2}, {0, a}, Scale(m.Side, 0.82f), m.Noise);  // left
        face({cx, cy}, {dx, -a / 2}, {0, a}, Scale(m.Side, 0.64f), m.Noise);              // right
        // Strips 0.12 of an edge high run along the top of both sides in the top's colour, like
        // turf hanging over. They must follow the faces they cover.
        p.C.FillPolygon({{cx - dx, cy - a / 2}, {cx, cy}, {cx, cy + a * 0.12f}, {cx - dx, cy - a * 0.38f}}, m.Top,
                        0.9f);
        p.C.FillPolygon({{cx, cy}, {cx + dx, cy - a / 2}, {cx + dx, cy - a * 0.38f}, {cx, cy + a * 0.12f}},
                        Scale(m.Top, 0.75f), 0.9f);
    };
    // Back rows first so the front covers them.
    const int columns = std::max(3, static_cast<int>(p.W / (2 * dx)) - 1);
    // At 640 x 360 the count above comes to 7 and at 256 x 256 to 4. The middle row has one block
    // fewer, and centring each row on its own count shifts it by half a block, as in a brick wall.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < columns - row % 2; ++column) {
            float cx = p.W / 2 + (column - (columns - 1 - row % 2) / 2.0f) * 2 * dx;
            float cy = p.H * 0.36f + row * a * 0.75f + p.Px(30);
            // Leaves holes so that the heap looks loose: about a third of the back row and a tenth
            // of the others.
            if (p.Shot.Chance(row == 0 ? 0.35f : 0.1f)) continue;
            // Some blocks of the back row are raised by one edge. For the other rows && stops
            // before the chance is drawn, so they use no random number for it.
            cube(cx, cy - (row == 0 && p.Shot.Chance(0.4f) ? a : 0),
                 set[p.Shot.Int(0, static_cast<int>(set.size()) - 1)]);
        }
}

void Creatures(Painter& p, std::string_view motif) {
    const bool dark = motif == "spirits" || motif == "ghosts" || motif == "crawlers" || motif == "giants";
    // Dark motifs set night directly and take no light draw, so that DrawSky and AtNight can
    // follow it in the branches that use them.
    if (dark)
        p.Time = Light::Night;
    else
        ChooseLight(p, 0.7f, 0.2f, 0.1f);
    if (motif == "crawlers") {
        p.C.VerticalGradient(0, p.H, Rgb(0x2A2434), Rgb(0x4A4058));
        DrawRidge(p, p.H * 0.7f, p.Px(70), Rgb(0x3A3446));
        // The cave's ceiling hangs down to a rolling edge.
        const Terrain ceiling = MakeTerrain(p, p.H * 0.12f, p.Px(20));
        // The outline is used upside down: y minus its height is negative above it, so the rock
        // fills from the top edge down. The box ends 22 units below the base, 2 more than the
        // outline may vary, so the lowest bulges aren't cut off.
        p.C.FillShape(
            0, 0, p.W, p.H * 0.12f + p.Px(22), [&](float x, float y) { return y - ceiling.TopAt(x); }, Rgb(0x1E1A26));
        Terrain floor = MakeTerrain(p, p.H * 0.84f, p.Px(14));
        DrawTerrain(p, floor, GroundLook{Rgb(0x6A6276), Rgb(0x2E2838)});
        for (int crystal = 0; crystal < 6; ++crystal) {
            float x = p.Shot.Range(0, p.W), g = floor.TopAt(x);
            // Each crystal draws its own hue from Style, between 160 and 300, so the cave keeps
            // its set of colours from picture to picture.
            Color c = Hsv(p.Style.Range(160, 300), 0.6f, 1.0f);
            p.C.Glow(x, g - p.Px(14), p.Px(50), c, 0.5f);
            p.C.FillPolygon({{x - p.Px(8), g}, {x + p.Px(8), g}, {x, g - p.Px(34)}}, c);
            p.C.FillPolygon({{x + p.Px(4), g}, {x + p.Px(14), g}, {x + p.Px(10), g - p.Px(20)}}, Scale(c, 0.8f));
        }
        for (float x : Spread(p, 3, p.Px(70)))
            DrawAnimal(p, x, floor.TopAt(x), p.Shot.Range(1.6f, 2.1f), Beast::Crawler, Rgb(0x1C1A20),
                       p.Shot.Chance(0.5f));
        return;
    }
    if (motif == "giants") {
        p.C.VerticalGradient(0, p.H * 0.7f, Rgb(0x1A2A2A), Rgb(0x4A6A50));
        // Continues with the gradient's end colour, so there is no visible edge where the gradient
        // stops.
        p.C.FillRect(0, p.H * 0.7f, p.W, p.H, Rgb(0x4A6A50));
        p.C.FillCircle(p.W * 0.8f, p.H * 0.2f, p.Px(22), Rgb(0xE8F0C8), 0.8f);
        DrawRidge(p, p.H * 0.66f, p.Px(40), Rgb(0x2E4A3A));
        Terrain land = MakeTerrain(p, p.H * 0.84f, p.Px(10));
        DrawTerrain(p, land, GroundLook{Rgb(0x4A6A3A), Rgb(0x263A22)});
        // The swamp's surface is 0.04 of the height below the land's base and has no bed, so it
        // covers the lower ground and leaves a strip of bank above it.
        DrawWater(p, p.H * 0.88f, 0, p.W, Rgb(0x4E6A3A), Rgb(0x22301E), 0.8f);
        const float x = p.W * p.Shot.Range(0.4f, 0.6f);
        Outfit giant{Rgb(0x5A7A4A), Rgb(0x2E3A22),      Rgb(0x4A5A32), Rgb(0x3A4428),
                     Rgb(0x2A2A1E), Outfit::Head::Hair, Rgb(0)};
        // The feet are 20 units below the bank's edge, which puts the giant in front of it. At
        // scale 2.2 it is about 273 units tall.
        DrawCharacter(p, x, land.TopAt(x) + p.Px(20), 2.2f, giant, 0.4f);
        // The eyes are placed by hand: 232 units above the ground is 252 above the feet, inside
        // the head of this figure. A new scale or foot offset means moving both glows.
        p.C.Glow(x - p.Px(15), land.TopAt(x) - p.Px(232), p.Px(18), Rgb(0xD8FF6A), 0.6f);
        p.C.Glow(x + p.Px(15), land.TopAt(x) - p.Px(232), p.Px(18), Rgb(0xD8FF6A), 0.6f);
        for (float tx : {p.Px(50), p.W - p.Px(60)}) {
            float g = land.TopAt(tx);
            p.C.Line(tx, g, tx, g - p.Px(110), p.Px(8), Rgb(0x3A2E24));
            p.C.Line(tx, g - p.Px(70), tx + p.Px(30), g - p.Px(96), p.Px(5), Rgb(0x3A2E24));
            p.C.Line(tx, g - p.Px(50), tx - p.Px(26), g - p.Px(70), p.Px(5), Rgb(0x3A2E24));
        }
        return;
    }
    // The remaining motifs share a meadow; the dark ones go without clouds.
    Backdrop(p, Rgb(0x6E9F6A), Rgb(0x5E9F4E), dark ? 0 : 2);
    Terrain land = MakeTerrain(p, p.H * 0.82f, p.Px(14));
    const float centre = p.W * 0.5f;
    // Only the haunted house needs level ground, and the land must still be unpainted at this
    // point.
    if (motif == "ghosts") Flatten(land, centre - p.Px(60), centre + p.Px(60));
    DrawTerrain(p, land, AtNight(p, Meadow));
    if (motif == "ghosts") {
        DrawHouse(p, centre, land.TopAt(centre), 1.5f, Rgb(0x4A4458), Rgb(0x2A2434));
        // The ghosts follow the house and may float in front of it.
        for (int i = 0; i < 3; ++i)
            DrawGhost(p, p.Shot.Range(0.1f, 0.9f) * p.W, p.H * p.Shot.Range(0.25f, 0.55f), p.Shot.Range(0.7f, 1.1f),
                      0.85f);
        return;
    }
    if (motif == "spirits") {
        for (float x : Spread(p, 5, p.Px(20))) DrawTree(p, x, land.TopAt(x), p.Shot.Range(1.0f, 1.4f), Rgb(0x1F4A3A));
        for (int i = 0; i < 7; ++i) {
            float x = p.Shot.Range(0, p.W), y = p.H * p.Shot.Range(0.3f, 0.75f), r = p.Px(p.Shot.Range(8, 14));
            Color c = Hsv(p.Style.Range(150, 210) + i * 8, 0.5f, 1.0f);
            // The glow has four times the body's radius and lies under it; the body is mixed half
            // with white, so it reads as the source of the light.
            p.C.Glow(x, y, r * 4, c, 0.5f);
            p.C.FillCircle(x, y, r, Mix(c, White, 0.5f));
            p.C.FillRect(x - r * 0.45f, y - r * 0.2f, x - r * 0.15f, y + r * 0.2f, Rgb(0x1E2A3A));
            p.C.FillRect(x + r * 0.15f, y - r * 0.2f, x + r * 0.45f, y + r * 0.2f, Rgb(0x1E2A3A));
        }
        for (int i = 0; i < 8; ++i) {
            float x = p.Shot.Range(0, p.W), g = land.TopAt(x);
            p.C.FillRect(x - p.Px(2), g - p.Px(10), x + p.Px(2), g, Rgb(0xD8E8E0));
            p.C.FillEllipse(x, g - p.Px(10), p.Px(8), p.Px(5), Rgb(0x5AF0D0));
            p.C.Glow(x, g - p.Px(10), p.Px(20), Rgb(0x5AF0D0), 0.4f);
        }
        return;
    }
    DrawFence(p, 0, p.W, land, Rgb(0xA07848));
    // kinds and coats run in parallel: entry i of one belongs to entry i of the other, so each
    // branch below must give both the same length.
    std::vector<Beast> kinds;
    std::vector<Color> coats;
    // The comma joins the two assignments into one statement. Written as two without braces, they
    // would break the else-if chain.
    if (motif == "cats")
        kinds = {Beast::Cat, Beast::Cat, Beast::Cat}, coats = {Rgb(0xE8A050), Rgb(0x8A8A92), Rgb(0x2E2E34)};
    else if (motif == "dragons")
        kinds = {Beast::Dragon, Beast::Dragon},
        coats = {Hsv(p.Style.Range(0, 360), 0.55f, 0.7f), Hsv(p.Style.Range(0, 360), 0.5f, 0.8f)};
    else if (motif == "farm")
        kinds = {Beast::Cow, Beast::Sheep, Beast::Pig}, coats = {Rgb(0xF2EEE4), Rgb(0xF4F1EA), Rgb(0xF2A8B0)};
    else
        kinds = {Beast::Dog, Beast::Dog, Beast::Dog}, coats = {Rgb(0xC8904A), Rgb(0xF2EEE4), Rgb(0x5A3A22)};
    // One position per animal, so xs has as many entries as kinds and the loop can use one index
    // for all three lists.
    std::vector<float> xs = Spread(p, static_cast<int>(kinds.size()), p.Px(80));
    for (std::size_t i = 0; i < kinds.size(); ++i)
        DrawAnimal(p, xs[i], land.TopAt(xs[i]),
                   kinds[i] == Beast::Dragon ? 2.2f : (kinds[i] == Beast::Cat ? 2.1f : 1.8f), kinds[i], coats[i],
                   p.Shot.Chance(0.5f));
    DrawFlowers(p, land, 14, p.Style.Range(0, 360));
}

void Room(Painter& p, std::string_view motif) {
    const float hue = p.Style.Range(0, 360);
    const float floorY = p.H * 0.74f;
    const Color wall = Hsv(hue, motif == "bedroom" ? 0.35f : 0.18f, motif == "bedroom" ? 0.7f : 0.92f);
    p.C.FillRect(0, 0, p.W, floorY, wall);
    // Wallpaper stripes 14 units wide, repeating every 28 from the left edge. The repairs beside
    // the window below rely on this same spacing.
    for (float x = 0; x < p.W; x += p.Px(28)) p.C.FillRect(x, 0, x + p.Px(14), floorY, Scale(wall, 0.96f));
    const Color wood = motif == "bedroom" ? Rgb(0x6B3A2A) : Rgb(0xB88A5A);
    p.C.FillRect(0, floorY, p.W, p.H, wood);
    for (float y = floorY + p.Px(14); y < p.H; y += p.Px(14))
        p.C.FillRect(0, y, p.W, y + p.Px(1.2f), Scale(wood, 0.85f));
    // The joints across the boards start at a random offset, so the floor isn't the same in each
    // picture.
    for (float x = p.Px(p.Shot.Range(0, 60)); x < p.W; x += p.Px(90))
        p.C.FillRect(x, floorY, x + p.Px(1.2f), p.H, Scale(wood, 0.88f));
    p.C.FillRect(0, floorY - p.Px(8), p.W, floorY, Scale(wall, 0.75f));
    // A window with the sky behind it.
    const float wx = p.W * p.Shot.Range(0.15f, 0.3f), wy = p.H * 0.14f, ww = p.Px(110), wh = p.Px(120);
    p.C.FillRect(wx - p.Px(6), wy - p.Px(6), wx + ww + p.Px(6), wy + wh + p.Px(6), Rgb(0xF4F1EA));
    // The gradient takes only a top and a bottom and fills the full width, so it also wipes out
    // the wall beside the window. The next lines put the wall and its stripes back on both sides.
    p.C.VerticalGradient(wy, wy + wh, Rgb(0x6FB0E8), Rgb(0xD4ECF7));
    p.C.FillRect(0, wy, wx, wy + wh, wall);
    p.C.FillRect(wx + ww, wy, p.W, wy + wh, wall);
    // min cuts the last stripe at the window's edge, so it doesn't run into the glass.
    for (float x = 0; x < wx; x += p.Px(28))
        p.C.FillRect(x, wy, std::min(x + p.Px(14), wx), wy + wh, Scale(wall, 0.96f));
    // Starts at the first multiple of 28 units at or right of the window, so these stripes line up
    // with those above and below. If the window ends at 250 units, 250 / 28 rounds up to 9 and the
    // first stripe is at 252.
    for (float x = std::ceil((wx + ww) / p.Px(28)) * p.Px(28); x < p.W; x += p.Px(28))
        p.C.FillRect(x, wy, x + p.Px(14), wy + wh, Scale(wall, 0.96f));
    p.C.FillRect(wx + ww / 2 - p.Px(3), wy, wx + ww / 2 + p.Px(3), wy + wh, Rgb(0xF4F1EA));
    p.C.FillRect(wx, wy + wh / 2 - p.Px(3), wx + ww, wy + wh / 2 + p.Px(3), Rgb(0xF4F1EA));
    const Color accent = Hsv(hue + 160, 0.5f, 0.8f);
    if (motif == "kitchen") {
        const float top = floorY - p.Px(86);
        p.C.FillRect(p.W * 0.4f, top, p.W - p.Px(20), floorY, Rgb(0xF2F0EA));
        p.C.FillRect(p.W * 0.4f - p.Px(6), top - p.Px(8), p.W - p.Px(14), top, Rgb(0x6B6F78));
        // Cupboard doors 52 units wide at a spacing of 60, each with a handle near its top.
        for (float x = p.W * 0.4f; x < p.W - p.Px(30); x += p.Px(60)) {
            p.C.FillRect(x + p.Px(4), top + p.Px(8), x + p.Px(56), floorY - p.Px(6), accent);
            p.C.FillRect(x + p.Px(24), top + p.Px(20), x + p.Px(36), top + p.Px(24), Rgb(0xD8D8D8));
        }
        for (int pot = 0; pot < 2; ++pot) {
            float px = p.W * 0.5f + pot * p.Px(60);
            // The pots stand on the worktop, whose upper surface is 8 units above `top`. The puffs
            // of steam grow and drift to the right as they rise.
            p.C.FillRoundedRect(px - p.Px(18), top - p.Px(30), px + p.Px(18), top - p.Px(8), p.Px(4), Rgb(0x3A3A44));
            for (int steam = 0; steam < 3; ++steam)
                p.C.FillCircle(px + p.Px(steam * 4 - 4), top - p.Px(40 + steam * 10), p.Px(5 + steam), White, 0.35f);
        }
        for (int jar = 0; jar < 5; ++jar) {
            float jx = p.W * 0.45f + jar * p.Px(32), jy = p.H * 0.3f;
            p.C.FillRoundedRect(jx, jy - p.Px(26), jx + p.Px(20), jy, p.Px(3), Hsv(hue + jar * 50, 0.45f, 0.9f));
        }
        // The shelf's length is worked out from the five jars and their spacing of 32 units, so it
        // has to change with either. It begins a little left of the first jar.
        p.C.FillRect(p.W * 0.43f, p.H * 0.3f, p.W * 0.45f + 5 * p.Px(32), p.H * 0.3f + p.Px(6), Rgb(0x8A6A3E));
    } else if (motif == "bedroom") {
        const float bx = p.W * 0.62f;
        p.C.FillRect(bx - p.Px(120), floorY - p.Px(200), bx - p.Px(112), floorY, Rgb(0xC8A050));
        p.C.FillRect(bx + p.Px(112), floorY - p.Px(200), bx + p.Px(120), floorY, Rgb(0xC8A050));
        p.C.FillRect(bx - p.Px(124), floorY - p.Px(206), bx + p.Px(124), floorY - p.Px(194), Rgb(0xC8A050));
        // Each curtain hangs from the canopy's rail and narrows towards its post; the second
        // mirrors the first about bx.
        p.C.FillPolygon({{bx - p.Px(112), floorY - p.Px(194)},
                         {bx - p.Px(60), floorY - p.Px(194)},
                         {bx - p.Px(100), floorY - p.Px(60)}},
                        accent, 0.9f);
        p.C.FillPolygon({{bx + p.Px(112), floorY - p.Px(194)},
                         {bx + p.Px(60), floorY - p.Px(194)},
                         {bx + p.Px(100), floorY - p.Px(60)}},
                        accent, 0.9f);
        // Sheet, blanket and pillows go from bottom to top, so the blanket covers most of the
        // sheet and the pillows rest on what shows.
        p.C.FillRect(bx - p.Px(110), floorY - p.Px(60), bx + p.Px(110), floorY - p.Px(20), Rgb(0xF4F1EA));
        p.C.FillRect(bx - p.Px(110), floorY - p.Px(44), bx + p.Px(110), floorY - p.Px(12), Scale(accent, 0.85f));
        p.C.FillRoundedRect(bx - p.Px(100), floorY - p.Px(80), bx - p.Px(40), floorY - p.Px(56), p.Px(8), White);
        p.C.FillRoundedRect(bx + p.Px(40), floorY - p.Px(80), bx + p.Px(100), floorY - p.Px(56), p.Px(8), White);
        p.C.Glow(p.W * 0.35f, p.H * 0.1f, p.Px(80), Rgb(0xFFE6A0), 0.6f);
        // The bulbs hang in a shallow arc: the outer two are 6 units higher than the middle one,
        // because the offset is negative and y grows downwards.
        for (int c = 0; c < 5; ++c)
            p.C.FillCircle(p.W * 0.35f + (c - 2) * p.Px(14), p.H * 0.1f + std::abs(c - 2) * p.Px(-3), p.Px(4),
                           Rgb(0xFFE6A0));
    } else {
        const float sx = p.W * 0.62f;
        // The rug comes first and the sofa stands on it; then back, seat and cushions, each in
        // front of the last.
        p.C.FillEllipse(sx, floorY + p.Px(40), p.Px(170), p.Px(22), Scale(accent, 1.2f), 0.8f);
        p.C.FillRoundedRect(sx - p.Px(130), floorY - p.Px(90), sx + p.Px(130), floorY - p.Px(40), p.Px(14), accent);
        p.C.FillRoundedRect(sx - p.Px(150), floorY - p.Px(60), sx + p.Px(150), floorY + p.Px(4), p.Px(14),
                            Scale(accent, 0.9f));
        p.C.FillRoundedRect(sx - p.Px(120), floorY - p.Px(56), sx - p.Px(4), floorY - p.Px(30), p.Px(8),
                            Scale(accent, 1.1f));
        p.C.FillRoundedRect(sx + p.Px(4), floorY - p.Px(56), sx + p.Px(120), floorY - p.Px(30), p.Px(8),
                            Scale(accent, 1.1f));
        p.C.FillRoundedRect(sx - p.Px(60), floorY - p.Px(86), sx - p.Px(24), floorY - p.Px(58), p.Px(6),
                            Hsv(hue + 40, 0.5f, 0.95f));
        // Shelf of books.
        const float shelfY = p.H * 0.32f;
        p.C.FillRect(sx - p.Px(90), shelfY, sx + p.Px(90), shelfY + p.Px(6), Rgb(0x8A6A3E));
        // Books are 11 units wide on a spacing of 13, which leaves thin gaps. Thirteen fit, the
        // last ending 83 units right of the centre, inside the shelf's 90.
        for (float bxk = sx - p.Px(84); bxk < sx + p.Px(80); bxk += p.Px(13))
            p.C.FillRect(bxk, shelfY - p.Px(p.Shot.Range(26, 38)), bxk + p.Px(11), shelfY,
                         Hsv(hue + p.Shot.Range(0, 360), 0.45f, 0.8f));
    }
    // A plant and a lamp.
    const float plant = p.Px(40);
    p.C.FillRect(plant - p.Px(16), floorY - p.Px(30), plant + p.Px(16), floorY, Rgb(0xC8643A));
    // Five leaves 9 units apart, with every second one 12 units higher so that they look like a
    // bunch.
    for (int leaf = 0; leaf < 5; ++leaf)
        p.C.FillEllipse(plant + (leaf - 2) * p.Px(9), floorY - p.Px(46 + (leaf % 2) * 12), p.Px(8), p.Px(18),
                        Rgb(0x3E8F4A));
    if (motif == "living") {
        const float lamp = p.W - p.Px(46);
        p.C.Line(lamp, floorY, lamp, floorY - p.Px(150), p.Px(4), Rgb(0x3A3A44));
        p.C.Glow(lamp, floorY - p.Px(150), p.Px(70), Rgb(0xFFE6A0), 0.5f);
        // The shade covers the pole's upper end, which stops at 150 units between the shade's
        // edges at 140 and 172.
        p.C.FillPolygon({{lamp - p.Px(22), floorY - p.Px(140)},
                         {lamp + p.Px(22), floorY - p.Px(140)},
                         {lamp + p.Px(12), floorY - p.Px(172)},
                         {lamp - p.Px(12), floorY - p.Px(172)}},
                        Rgb(0xF2E6C8));
    }
}

void Vehicles(Painter& p, std::string_view motif) {
    ChooseLight(p, 0.65f, 0.25f, 0.1f);
    const float hue = p.Style.Range(0, 360);
    // Balloons and boats paint their own settings and return; the train and the cars share the
    // flat meadow further down.
    if (motif == "balloons") {
        const float horizon = p.H * 0.8f;
        DrawSky(p, horizon, 3);
        DrawRidge(p, p.H * 0.86f, p.Px(30), Mix(LookOf(p.Time).Horizon, Rgb(0x5E9F4E), 0.75f));
        for (int i = 0; i < 4; ++i) {
            // One balloon in each quarter of the width, though neighbours may still touch.
            float x = (i + p.Shot.Range(0.2f, 0.8f)) * p.W / 4, y = p.H * p.Shot.Range(0.25f, 0.6f),
                  r = p.Px(p.Shot.Range(28, 46));
            Color a = Hsv(hue + i * 70, 0.65f, 0.95f), b = Hsv(hue + i * 70 + 40, 0.35f, 1.0f);
            p.C.FillEllipse(x, y, r, r * 1.15f, a);
            for (float stripe : {-0.5f, 0.5f})
                p.C.FillShape(
                    x - r, y - r * 1.2f, x + r, y + r * 1.2f,
                    [&](float px, float py) {
                        float dx = (px - x) / r, dy = (py - y) / (r * 1.15f);
                        // Overlap of the envelope and an upright strip, so a stripe ends at the
                        // round edge. For a radius of 40 the strips are centred 11 pixels left and
                        // right of the middle and are 11.2 wide.
                        return std::max((std::sqrt(dx * dx + dy * dy) - 1) * r,
                                        std::fabs(px - (x + stripe * r * 0.55f)) - r * 0.14f);
                    },
                    b);
            // The ropes start on the envelope's edge: at half the radius sideways the ellipse is
            // 1.15 x 0.866, or about 1.0 radius, below the centre. They end at the basket's upper
            // rim, 1.55 radii down.
            p.C.Line(x - r * 0.5f, y + r, x - r * 0.2f, y + r * 1.55f, p.Px(1.5f), Rgb(0x5A4030));
            p.C.Line(x + r * 0.5f, y + r, x + r * 0.2f, y + r * 1.55f, p.Px(1.5f), Rgb(0x5A4030));
            p.C.FillRect(x - r * 0.25f, y + r * 1.55f, x + r * 0.25f, y + r * 1.85f, Rgb(0x8A6A3E));
        }
        return;
    }
    if (motif == "boats") {
        const float horizon = p.H * 0.6f;
        DrawSky(p, horizon, 3);
        const float level = p.H * 0.66f;
        DrawWater(p, level, 0, p.W, Rgb(0x5FB8E0), Rgb(0x144A72), 0.95f);
        const float cliff = p.W - p.Px(110);
        // The cliff extends 10 units past the right edge and below the water level, so neither end
        // shows.
        p.C.FillPolygon({{cliff, level + p.Px(10)},
                         {cliff + p.Px(30), level - p.Px(60)},
                         {p.W + p.Px(10), level - p.Px(70)},
                         {p.W + p.Px(10), level + p.Px(10)}},
                        Rgb(0x7A7068));
        p.C.FillRect(cliff + p.Px(50), level - p.Px(170), cliff + p.Px(80), level - p.Px(66), White);
        // Bands 12 units high repeat every 30 down the white tower: 150 to 138, 120 to 108 and 90
        // to 78 units above the water.
        for (int band = 0; band < 3; ++band)
            p.C.FillRect(cliff + p.Px(50), level - p.Px(150 - band * 30), cliff + p.Px(80),
                         level - p.Px(138 - band * 30), Rgb(0xD9423A));
        p.C.FillRect(cliff + p.Px(46), level - p.Px(186), cliff + p.Px(84), level - p.Px(170), Rgb(0x3A3A44));
        p.C.Glow(cliff + p.Px(65), level - p.Px(180), p.Px(40), Rgb(0xFFE08A), 0.6f);
        for (int i = 0; i < 3; ++i) {
            // The boats share the water left of the cliff, one per third. Each next one is lower
            // in the picture and larger (0.7, 0.9, 1.1), so it looks nearer, and the order of
            // drawing puts it in front.
            float x = (i + p.Shot.Range(0.2f, 0.7f)) * (cliff - p.Px(40)) / 3, y = level + p.Px(20 + i * 18),
                  s = p.U * (0.7f + i * 0.2f);
            Color hull = Hsv(hue + i * 60, 0.55f, 0.8f);
            p.C.FillPolygon(
                {{x - 50 * s, y - 14 * s}, {x + 56 * s, y - 18 * s}, {x + 40 * s, y + 6 * s}, {x - 40 * s, y + 6 * s}},
                hull);
            p.C.FillRect(x - 50 * s, y - 16 * s, x + 56 * s, y - 12 * s, White);
            p.C.FillRect(x - 10 * s, y - 42 * s, x + 22 * s, y - 14 * s, Rgb(0xF4F1EA));
            p.C.FillRect(x - 4 * s, y - 36 * s, x + 16 * s, y - 26 * s, Rgb(0x8FC9E8));
            p.C.Line(x - 30 * s, y - 14 * s, x - 30 * s, y - 80 * s, 3 * s, Rgb(0x6B4A2A));
            p.C.Line(x - 30 * s, y - 78 * s, x - 58 * s, y - 20 * s, 1.5f * s, Rgb(0x4A4A4A));
        }
        for (int gull = 0; gull < 4; ++gull) {
            float gx = p.Shot.Range(0, p.W), gy = p.H * p.Shot.Range(0.1f, 0.4f), g = p.Px(6);
            p.C.Line(gx - g, gy - g * 0.5f, gx, gy, p.Px(1.6f), Rgb(0x3A3A44));
            p.C.Line(gx, gy, gx + g, gy - g * 0.5f, p.Px(1.6f), Rgb(0x3A3A44));
        }
        return;
    }
    Backdrop(p, Rgb(0x7C9FA8), Rgb(0x5E9F4E), 2);
    // Zero amplitude asks for flat land, which suits the straight road and track laid over it.
    Terrain land = MakeTerrain(p, p.H * 0.78f, 0);
    DrawTerrain(p, land, AtNight(p, Meadow));
    const float road = p.H * 0.84f;
    if (motif == "train") {
        // The bed, then the sleepers, then the rail along the track's upper edge, each over the
        // one before.
        p.C.FillRect(0, road - p.Px(4), p.W, road + p.Px(10), Rgb(0x8A7A6A));
        for (float x = 0; x < p.W; x += p.Px(18))
            p.C.FillRect(x, road - p.Px(2), x + p.Px(8), road + p.Px(8), Rgb(0x6B4A2A));
        p.C.FillRect(0, road - p.Px(6), p.W, road - p.Px(3), Rgb(0x9AA0A8));
        // x0 is where the cab meets the boiler, and all parts of the train are measured from it.
        // The engine faces right, so the wagons and smoke extend to the left.
        const float s = p.U, x0 = p.W * p.Shot.Range(0.5f, 0.65f);
        const Color body = Hsv(hue, 0.55f, 0.55f);
        p.C.FillRoundedRect(x0 - 20 * s, road - 64 * s, x0 + 90 * s, road - 22 * s, 18 * s, body);
        p.C.FillRect(x0 - 60 * s, road - 96 * s, x0, road - 22 * s, Scale(body, 0.85f));
        p.C.FillRect(x0 - 66 * s, road - 102 * s, x0 + 6 * s, road - 94 * s, Rgb(0x2A2A2E));
        p.C.FillRect(x0 - 50 * s, road - 86 * s, x0 - 12 * s, road - 64 * s, Rgb(0xFFE08A));
        p.C.FillRect(x0 + 50 * s, road - 92 * s, x0 + 66 * s, road - 62 * s, Rgb(0x2A2A2E));
        p.C.FillRect(x0 + 84 * s, road - 40 * s, x0 + 100 * s, road - 22 * s, Rgb(0xC8A050));
        // The smoke starts above the chimney, which stands 50 to 66 units from x0, and each puff
        // is further back, higher and larger, with radii from 9 to 21.
        for (int puff = 0; puff < 5; ++puff)
            p.C.FillCircle(x0 + 58 * s - puff * 26 * s, road - 104 * s - puff * 12 * s, (9 + puff * 3) * s, White,
                           0.6f);
        for (float wx : {x0 - 40.0f * s, x0 + 10 * s, x0 + 60 * s}) {
            p.C.FillCircle(wx, road - 16 * s, 14 * s, Rgb(0x2A2A2E));
            p.C.FillCircle(wx, road - 16 * s, 5 * s, Rgb(0xC8A050));
        }
        for (int wagon = 1; wagon <= 2; ++wagon) {
            // Wagons are 110 units long on a spacing of 120. The first ends at x0 - 70, so the gap
            // of 10 behind the cab is the same as the gap between wagons.
            float wx = x0 - 60 * s - wagon * 120 * s;
            p.C.FillRect(wx, road - 70 * s, wx + 110 * s, road - 22 * s, Hsv(hue + 30 * wagon, 0.4f, 0.75f));
            // Gives four windows, at 10, 36, 62 and 88 units; the last ends at 106, just inside
            // the wagon's 110.
            for (float win = wx + 10 * s; win < wx + 100 * s; win += 26 * s)
                p.C.FillRect(win, road - 62 * s, win + 18 * s, road - 46 * s, Rgb(0xFFE08A));
            p.C.FillCircle(wx + 20 * s, road - 16 * s, 11 * s, Rgb(0x2A2A2E));
            p.C.FillCircle(wx + 90 * s, road - 16 * s, 11 * s, Rgb(0x2A2A2E));
        }
        return;
    }
    p.C.FillRect(0, road - p.Px(20), p.W, p.H, Rgb(0x4A4D55));
    p.C.FillRect(0, road - p.Px(22), p.W, road - p.Px(18), Rgb(0xD8D8D0));
    // Lane marks are 30 units long with gaps of 30, starting at a random offset.
    for (float x = p.Px(p.Shot.Range(0, 40)); x < p.W; x += p.Px(60))
        p.C.FillRect(x, road + p.Px(14), x + p.Px(30), road + p.Px(18), Rgb(0xF2E6A0));
    for (int i = 0; i < 2; ++i) {
        // The first car is larger and stands 30 units lower on the road than the second, so it
        // looks nearer to the viewer.
        const float s = p.U * (i == 0 ? 1.3f : 1.0f),
                    x = p.W * (i == 0 ? p.Shot.Range(0.3f, 0.45f) : p.Shot.Range(0.7f, 0.8f));
        const float base = road + (i == 0 ? 34 : 4) * p.U;
        Color paint = Hsv(hue + i * 150, 0.75f, 0.9f);
        p.C.FillRoundedRect(x - 62 * s, base - 34 * s, x + 62 * s, base - 10 * s, 10 * s, paint);
        p.C.FillPolygon({{x - 36 * s, base - 32 * s},
                         {x + 30 * s, base - 32 * s},
                         {x + 14 * s, base - 54 * s},
                         {x - 22 * s, base - 54 * s}},
                        Scale(paint, 0.9f));
        // The two panes stop at -4 and 2 units, which leaves a pillar 6 wide between them in the
        // cabin's colour.
        p.C.FillPolygon({{x - 30 * s, base - 33 * s},
                         {x - 4 * s, base - 33 * s},
                         {x - 4 * s, base - 50 * s},
                         {x - 19 * s, base - 50 * s}},
                        Rgb(0xBFE3F5));
        p.C.FillPolygon({{x + 2 * s, base - 33 * s},
                         {x + 24 * s, base - 33 * s},
                         {x + 11 * s, base - 50 * s},
                         {x + 2 * s, base - 50 * s}},
                        Rgb(0xBFE3F5));
        p.C.FillRect(x + 52 * s, base - 28 * s, x + 62 * s, base - 22 * s, Rgb(0xFFF2B0));
        for (float wx : {x - 36 * s, x + 38 * s}) {
            p.C.FillCircle(wx, base - 10 * s, 12 * s, Rgb(0x222228));
            p.C.FillCircle(wx, base - 10 * s, 5 * s, Rgb(0xC8CCD4));
        }
        // Speed lines trail to the left, since the headlight is on the right. They are 30 units
        // long at heights 30, 22 and 14, each set 8 further back than the one above.
        for (int line = 0; line < 3; ++line)
            p.C.Line(x - 80 * s - line * 8 * s, base - (30 - line * 8) * s, x - 110 * s - line * 8 * s,
                     base - (30 - line * 8) * s, 2 * s, White, 0.6f);
    }
}

using FamilyPainter = void (*)(Painter&, std::string_view);

// Ties a family's published name and motifs to the function that paints it, so the list shown to
// callers and the lookup can't drift apart.
struct FamilyEntry {
    ThemeFamily Family;
    FamilyPainter Paint;
};

// The one place where a family is registered; the public list, the checker and the lookup all read
// it. The first motif of a row is what a theme without a motif gets. A motif added here also needs
// its own case in the painter, which otherwise draws its fallback. The table is built on first use
// and lasts for the program, so references to it stay valid.
const std::vector<FamilyEntry>& Entries() {
    static const std::vector<FamilyEntry> entries{
        {{"village", {"cottages", "villa", "patio"}}, Village},
        {{"winter", {"cabin", "fortress", "frontier"}}, Winter},
        {{"castle", {"keep", "citadel"}}, Castle},
        {{"jungle", {"temple", "treehouse"}}, Jungle},
        {{"desert", {"ruins", "outpost"}}, Desert},
        {{"island", {"castaway", "pirate"}}, Island},
        {{"sky", {"islands", "rainbow", "clouds"}}, SkyIslands},
        {{"lava", {"caves"}}, Lava},
        {{"underwater", {"reef", "base"}}, Underwater},
        {{"space", {"station"}}, Space},
        {{"skins", {"knight", "astronaut", "farmer", "ninja", "robot"}}, Skins},
        {{"textures", {"crisp", "pastel", "medieval", "autumn"}}, Textures},
        {{"creatures", {"dogs", "cats", "dragons", "farm", "spirits", "crawlers", "giants", "ghosts"}}, Creatures},
        {{"room", {"living", "kitchen", "bedroom"}}, Room},
        {{"vehicles", {"cars", "train", "balloons", "boats"}}, Vehicles},
    };
    return entries;
}

// The painter and motif of `theme`; assumes ThemeProblem(theme) is empty.
std::pair<FamilyPainter, std::string_view> Resolve(std::string_view theme) {
    // Without a colon find returns npos, and substr(0, npos) is then the whole theme: "castle"
    // gives the family "castle" and its first motif, "keep", while "castle:citadel" splits in two.
    // A motif split off this way is a view into `theme`, whose text must outlive its use.
    std::size_t colon = theme.find(':');
    std::string_view family = theme.substr(0, colon);
    for (const FamilyEntry& entry : Entries())
        if (entry.Family.Name == family)
            return {entry.Paint,
                    colon == std::string_view::npos ? entry.Family.Motifs.front() : theme.substr(colon + 1)};
    // An unknown family still yields a picture, the cottages. An unknown motif isn't caught here:
    // it goes to the painter and ends in its fallback, so "castle:tower" would paint the keep.
    return {Village, "cottages"};
}

// The theme, the two seeds and the size are all that enter the picture. The painter keeps a
// reference to the canvas, so the canvas is created first and must stay in place until the scene
// is done.
Canvas Paint(const PictureRequest& request, int width, int height) {
    Canvas canvas(width, height);
    Painter painter(canvas, request.StyleSeed, request.ShotSeed);
    auto [paint, motif] = Resolve(request.Theme);
    paint(painter, motif);
    return canvas;
}

}  // namespace

const std::vector<ThemeFamily>& ThemeFamilies() {
    // Copies the table once, leaving out the painters, and keeps its order. Callers share this one
    // list, so the reference they get stays valid.
    static const std::vector<ThemeFamily> families = [] {
        std::vector<ThemeFamily> list;
        for (const FamilyEntry& entry : Entries()) list.push_back(entry.Family);
        return list;
    }();
    return families;
}

// Returns an empty string for a theme that can be painted, otherwise a message to show. It splits
// at the first colon exactly as Resolve does, and the two must keep agreeing.
std::string ThemeProblem(std::string_view theme) {
    std::size_t colon = theme.find(':');
    std::string_view family = theme.substr(0, colon);
    for (const ThemeFamily& known : ThemeFamilies()) {
        if (known.Name != family) continue;
        // A family alone is enough; its first motif is used.
        if (colon == std::string_view::npos) return {};
        std::string_view motif = theme.substr(colon + 1);
        // The names are gathered during the search and used only if it fails: "castle:tower"
        // yields: the theme "castle" has no motif "tower" (it has keep, citadel). A bare "castle:"
        // fails too, since its motif is empty.
        std::string motifs;
        for (std::string_view m : known.Motifs) {
            if (m == motif) return {};
            motifs += (motifs.empty() ? "" : ", ") + std::string(m);
        }
        return "the theme \"" + std::string(family) + "\" has no motif \"" + std::string(motif) + "\" (it has " +
               motifs + ")";
    }
    // Reached only when no family matched, because a known family returns inside the loop whether
    // its motif is good or not.
    std::string families;
    for (const ThemeFamily& known : ThemeFamilies())
        families += (families.empty() ? "" : ", ") + std::string(known.Name);
    return "unknown theme \"" + std::string(family) + "\" (expected one of " + families + ")";
}

// The full scene without a vignette, in the width and height asked for.
Canvas PaintScreenshot(const PictureRequest& request, int width, int height) { return Paint(request, width, height); }

// Square, so painters that look at the shape choose their narrow layout, such as one figure
// instead of three. The darkened border is stronger than on the preview, 0.35 against 0.25.
Canvas PaintCategoryPicture(const PictureRequest& request, int size) {
    Canvas canvas = Paint(request, size, size);
    canvas.Vignette(0.35f);
    return canvas;
}

// The card picture is the scene alone: the add-on's name sits beside it on the card, so letters
// stamped on the picture would only repeat it and read as a placeholder.
Canvas PaintPreview(const PictureRequest& request, int size) {
    Canvas canvas = Paint(request, size, size);
    canvas.Vignette(0.25f);
    return canvas;
}

}  // namespace art

/*
 * Turns a theme such as "winter:fortress" into a finished picture. The functions at the end make a
 * canvas and a Painter, look up the family's painting function in one table and run it with the
 * motif, which picks a branch inside. A landscape family usually settles the light, paints the
 * backdrop, shapes and levels a Terrain, draws it, and then stands props on heights read from that
 * same Terrain, so painting runs from back to front. The Painter carries the shared state: Style
 * draws keep colours alike across an add-on's pictures, Shot draws vary the composition, and
 * adding or moving a draw changes the later ones from that stream. ThemeProblem belongs before
 * painting, because an unknown family is otherwise painted as a village.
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
// Winter hands this to DrawTerrain without going through AtNight. Its light weights add up to 1
// and leave no share for Night, so the snow needs no darker variant there.
const GroundLook Snow{Rgb(0xF4F8FB), Rgb(0xC3D2E0)};
// Desert and Island also use this without AtNight, for the same reason: their light weights leave
// nothing for Night.
const GroundLook Sand{Rgb(0xEED08A), Rgb(0xCFA257)};
const GroundLook JungleFloor{Rgb(0x56A64A), Rgb(0x27692F)};

// Takes one draw from the stream it is given. With p.Style the colour agrees across an add-on's
// pictures, with p.Shot it changes from picture to picture. The list must hold at least one
// colour, since the highest index is its size less one: 0 to 3 for four colours.
Color Pick(Random& random, std::initializer_list<int> colors) {
    int index = random.Int(0, static_cast<int>(colors.size()) - 1);
    return Rgb(*(colors.begin() + index));
}

// Splits 0..1 into consecutive shares with one Shot draw; whatever the three weights leave over
// goes to Night. With 0.6, 0.2 and 0.1, a draw of 0.85 is past 0.8 but below 0.9 and gives Dawn,
// while 0.95 gives Night. It must run before Backdrop and AtNight, which read p.Time.
void ChooseLight(Painter& p, float day, float sunset, float dawn) {
    float draw = p.Shot.Unit();
    p.Time = draw < day                   ? Light::Day
             : draw < day + sunset        ? Light::Sunset
             : draw < day + sunset + dawn ? Light::Dawn
                                          : Light::Night;
}

// Sky and two ranges of far hills; returns the horizon (pixels).
float Backdrop(Painter& p, Color farHills, Color nearHills, int clouds = 3) {
    // In a picture 360 pixels high the horizon lies at 223.2. The far range has its base at 215.2
    // and the near one at 249.2, so the near range has to be painted second to overlap the far
    // one.
    const float horizon = p.H * 0.62f;
    DrawSky(p, horizon, clouds);
    const Color haze = LookOf(p.Time).Horizon;
    // The hill colours passed in are daylight colours, so at night both ranges are darkened here
    // rather than by the callers.
    const float dim = p.Time == Light::Night ? 0.45f : 1.0f;
    // The far range takes 0.4 of its own colour and the near one 0.7, the rest being the horizon
    // colour. That difference is what makes the first range look further away.
    DrawRidge(p, horizon - p.Px(8), p.Px(70), Scale(Mix(haze, farHills, 0.4f), dim));
    DrawRidge(p, horizon + p.Px(26), p.Px(46), Scale(Mix(haze, nearHills, 0.7f), dim));
    return horizon;
}

// Takes the look by value, so halving the colours leaves the shared constants such as Meadow
// untouched. The result depends on p.Time, so the light must be settled before the call.
GroundLook AtNight(const Painter& p, GroundLook look) {
    if (p.Time != Light::Night) return look;
    look.Top = Scale(look.Top, 0.5f);
    look.Body = Scale(look.Body, 0.5f);
    return look;
}

std::vector<float> Spread(Painter& p, int count, float margin) {
    std::vector<float> xs;
    // Without the max, a negative count would become a huge size_t and the reservation would fail.
    xs.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        xs.push_back(margin + (i + p.Shot.Range(0.25f, 0.75f)) * (p.W - 2 * margin) / count);
    return xs;
}

// ---- families ------------------------------------------------------------------------------

void Village(Painter& p, std::string_view motif) {
    // The three weights add up to 1, so a village gets no night.
    ChooseLight(p, 0.6f, 0.25f, 0.15f);
    // The three Style picks come before the motif is looked at, so the villa, patio and cottage
    // pictures of one add-on use up the same draws here and agree on wall, roof and leaf colours.
    const Color wall = Pick(p.Style, {0xE8D5B0, 0xC8A06A, 0xF0E6D2, 0xD9B38C});
    const Color roof = Pick(p.Style, {0xB5533C, 0x5A6B8C, 0x8A4A3A, 0x4F7A4A});
    const Color leaves = Pick(p.Style, {0x4E9F3D, 0x5DAA48, 0x3F8F45});
    Backdrop(p, Rgb(0x6E9F6A), Rgb(0x5E9F4E));
    Terrain land = MakeTerrain(p, p.H * 0.8f, p.Px(18));
    // The villa and patio branches each draw their own terrain and return; other motifs, cottages
    // among them, fall through to the row of houses at the end.
    if (motif == "villa") {
        const float shore = p.W * p.Shot.Range(0.55f, 0.65f);
        const float level = p.H * 0.82f;
        // The meadow slopes down into the sea at the shore, below the picture's foot.
        const float slope = p.Px(40);
        // `beach` runs from 0 at 40 units left of the shore to 1 at 40 units right of it, and is
        // clamped outside that strip, so the land to the left keeps its dry height and the land to
        // the right lies below the picture.
        land.Reshape([&](float x, float top) {
            const float beach = std::clamp((x - (shore - slope)) / (2 * slope), 0.0f, 1.0f);
            // y grows downwards, so the smaller value is the higher ground. This lifts hollows to
            // at least 12 units above the water line, or the sea would seem to stand higher than
            // the meadow.
            const float dry = std::min(top, level - p.Px(12));
            // A smoothstep from the dry height to 10 units below the foot, level at both ends so
            // that the beach has no kink. In a picture 360 pixels high with dry ground at 283.2,
            // the shore itself (beach = 0.5) comes to 326.6, already under the water level of
            // 295.2.
            return dry + (p.H + p.Px(10) - dry) * beach * beach * (3 - 2 * beach);
        });
        const float villaX = shore * 0.55f;
        // Levelling has to follow the Reshape, which rewrites the heights, and precede DrawTerrain
        // and the TopAt calls, so that the painted ground and the villa's foot agree.
        Flatten(land, villaX - p.Px(80), villaX + p.Px(80));
        DrawTerrain(p, land, AtNight(p, Meadow));
        // The land goes in as the bed, so the water ends on the sloping beach instead of being
        // laid over the meadow down to the picture's foot. It starts where the beach begins to
        // fall.
        DrawWater(p, level, shore - slope, p.W, Rgb(0x5FB8E0), Rgb(0x1F5F8F), 0.88f, &land);
        DrawTree(p, p.Px(30), land.TopAt(p.Px(30)), 0.9f, leaves);
        DrawVilla(p, villaX, land.TopAt(villaX), 1.0f, roof);
        // The hull is 30 units to either side of its middle. The limits keep it 30 units clear of
        // the shore line and 20 units inside the right edge.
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
        // Everything of the patio set is placed from the single height `g`, so the ground under it
        // must be level. The house and the tree stand beyond the 120 units and ask the terrain for
        // their own height.
        Flatten(land, cx - p.Px(120), cx + p.Px(120));
        DrawTerrain(p, land, AtNight(p, Meadow));
        const float g = land.TopAt(cx);
        DrawHouse(p, cx - p.Px(190), land.TopAt(cx - p.Px(190)), 1.2f, wall, roof);
        DrawTree(p, cx + p.Px(200), land.TopAt(cx + p.Px(200)), 1.1f, leaves);
        // Umbrella, table and two chairs.
        p.C.Line(cx, g - p.Px(78), cx, g, p.Px(3), Rgb(0x6B5A48));
        // FillShape is given a function that is negative inside the shape and positive outside,
        // roughly in pixels. Taking the max of two such functions keeps the part that lies in
        // both.
        p.C.FillShape(
            cx - p.Px(60), g - p.Px(104), cx + p.Px(60), g - p.Px(74),
            [&](float x, float y) {
                // The canopy is the upper half of an ellipse 58 units wide and 28 high to either
                // side of its centre at g - 76. The second term in the max is positive below that
                // centre and cuts the lower half away. The top comes out at g - 104, the edge of
                // the box passed in.
                float dx = (x - cx) / p.Px(58), dy = (y - (g - p.Px(76))) / p.Px(28);
                return std::max((std::sqrt(dx * dx + dy * dy) - 1) * p.Px(28), y - (g - p.Px(76)));
            },
            roof);
        // Gives i = -2, 0 and 2, so three darker tabs, each 8 units wide, hang from the canopy's
        // rim at -24, 0 and 24 units from the pole.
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
    // All the houses are levelled before the ground is painted. Levelling one after DrawTerrain
    // would change what TopAt returns but not the ground already on the canvas, and the house
    // would float or sink.
    for (float x : houses) Flatten(land, x - p.Px(50), x + p.Px(50));
    DrawTerrain(p, land, AtNight(p, Meadow));
    // Walks the gaps between neighbours, so two houses get one tree and three get two. Writing the
    // test as i + 1 < size avoids an unsigned underflow if the list were empty. The trees are
    // painted before the houses, which may cover them.
    for (std::size_t i = 0; i + 1 < houses.size(); ++i) {
        float tx = (houses[i] + houses[i + 1]) / 2 + p.Shot.Range(-10, 10) * p.U;
        DrawTree(p, tx, land.TopAt(tx), p.Shot.Range(0.8f, 1.1f), leaves);
    }
    for (float x : houses) DrawHouse(p, x, land.TopAt(x), p.Shot.Range(0.9f, 1.15f), wall, roof);
    // Spread returns ascending positions and is asked for at least two, so front() exists and is
    // the leftmost house. The margin of 70 units puts it beyond the 60 subtracted here, so the
    // fence has a positive length.
    DrawFence(p, 0, houses.front() - p.Px(60), land, Rgb(0xA07848));
    DrawFlowers(p, land, 18, p.Style.Range(0, 360));
}

void Winter(Painter& p, std::string_view motif) {
    // No share is left for Night. Dawn gets 0.35, more than in the other families.
    ChooseLight(p, 0.45f, 0.2f, 0.35f);
    Backdrop(p, Rgb(0xAFC6DA), Rgb(0xDCE8F2), 2);
    Terrain land = MakeTerrain(p, p.H * 0.8f, p.Px(22));
    const Color needles = Pick(p.Style, {0x2F6B4F, 0x3A7A5A, 0x2C5E4A});
    if (motif == "fortress") {
        const float x = p.W * 0.5f;
        // The castle needs a wide pad of 280 units. The two pines stand 40 units from the
        // picture's edges and take their own ground heights.
        Flatten(land, x - p.Px(140), x + p.Px(140));
        DrawTerrain(p, land, Snow);
        DrawCastle(p, x, land.TopAt(x), 0.95f, Rgb(0xB9D3E6), Rgb(0x5B86B5), Pick(p.Style, {0x8FE3FF, 0xE0F4FF}));
        for (float px : {p.Px(40), p.W - p.Px(40)}) DrawPine(p, px, land.TopAt(px), 1.1f, needles, true);
    } else {
        const float cabin = p.W * p.Shot.Range(0.35f, 0.6f);
        Flatten(land, cabin - p.Px(55), cabin + p.Px(55));
        DrawTerrain(p, land, Snow);
        // Five places are spread over the width, and those within 70 units of the cabin stay empty
        // so that no pine covers it. The scale is drawn inside the test, so a skipped pine leaves
        // its Shot draw for whatever comes next.
        for (float px : Spread(p, 5, p.Px(20)))
            if (std::fabs(px - cabin) > p.Px(70))
                DrawPine(p, px, land.TopAt(px), p.Shot.Range(0.8f, 1.3f), needles, true);
        if (motif == "frontier") {
            const float g = land.TopAt(cabin);
            p.C.FillPolygon({{cabin - p.Px(46), g}, {cabin + p.Px(46), g}, {cabin, g - p.Px(60)}}, Rgb(0xC9A27A));
            p.C.FillPolygon({{cabin - p.Px(12), g}, {cabin + p.Px(12), g}, {cabin, g - p.Px(34)}}, Rgb(0x4A3526));
            const float fire = cabin + p.Px(80);
            // The glow is laid down first and the flames go over it: an orange triangle 24 units
            // high, then a paler one 13 units high inside it.
            p.C.Glow(fire, g - p.Px(10), p.Px(60), Rgb(0xFFB347), 0.6f);
            p.C.FillPolygon({{fire - p.Px(9), g}, {fire + p.Px(9), g}, {fire, g - p.Px(24)}}, Rgb(0xFF8C2A));
            p.C.FillPolygon({{fire - p.Px(4), g}, {fire + p.Px(5), g}, {fire, g - p.Px(13)}}, Rgb(0xFFE08A));
            // Outfit is filled by position: skin, hair, shirt, pants, shoes, kind of head, extra
            // colour. The last member, Holds, is left out and keeps its default of None, so
            // reordering the members in SceneKit.h would quietly change this figure.
            Outfit fur{Rgb(0xE8B894), Rgb(0x5A3A22),      Rgb(0x8A5A3A), Rgb(0x4A4A58),
                       Rgb(0x3A2A20), Outfit::Head::Hood, Rgb(0xD8CFC0)};
            DrawCharacter(p, fire + p.Px(50), land.TopAt(fire + p.Px(50)), 0.55f, fur, 0.3f);
        } else {
            DrawHouse(p, cabin, land.TopAt(cabin), 1.0f, Rgb(0x8A5A3A), Rgb(0x6B3A2A), true);
        }
    }
    // The number of flakes follows the width: 60 at 640 pixels, 24 at 256. They come last so that
    // snow also falls in front of the buildings and trees.
    for (int i = 0; i < static_cast<int>(60 * p.W / 640); ++i)
        p.C.FillCircle(p.Shot.Range(0, p.W), p.Shot.Range(0, p.H), p.Px(p.Shot.Range(1, 2.4f)), White,
                       p.Shot.Range(0.5f, 0.9f));
}

void Castle(Painter& p, std::string_view motif) {
    // The citadel leans towards sunset with a weight of 0.6. The keep's weights add up to 0.9, so
    // about one keep in ten is a night picture, which is why the meadow goes through AtNight
    // below.
    const bool citadel = motif == "citadel";
    if (citadel)
        ChooseLight(p, 0.3f, 0.6f, 0.1f);
    else
        ChooseLight(p, 0.6f, 0.2f, 0.1f);
    Backdrop(p, Rgb(0x7C8FA8), Rgb(0x5E8F4E));
    Terrain land = MakeTerrain(p, p.H * 0.84f, p.Px(16));
    const float x = p.W * p.Shot.Range(0.42f, 0.58f);
    // The pad of 300 units has to be in place before DrawTerrain, since the castle takes its
    // height from the middle of it.
    Flatten(land, x - p.Px(150), x + p.Px(150));
    DrawTerrain(p, land, AtNight(p, Meadow));
    // Stone and roof colours are set by the motif. The flag is the castle's colour that varies
    // with the add-on, and it comes from Style so that its screenshots agree.
    const Color flag = Pick(p.Style, {0xD9423A, 0xF2C14E, 0x3A7BD5, 0x7A3FB0});
    if (citadel)
        DrawCastle(p, x, land.TopAt(x), 1.05f, Rgb(0xC9A27A), Rgb(0x8A3A3A), flag);
    else
        DrawCastle(p, x, land.TopAt(x), 0.95f, Rgb(0x9A9CA0), Rgb(0x3F5A8A), flag);
    for (float tx : {p.Px(36), p.W - p.Px(36)}) DrawTree(p, tx, land.TopAt(tx), 0.8f, Rgb(0x4E9F3D));
}

void Jungle(Painter& p, std::string_view motif) {
    ChooseLight(p, 0.7f, 0.2f, 0.1f);
    Backdrop(p, Rgb(0x2F7A4A), Rgb(0x2E8A3A), 2);
    Terrain land = MakeTerrain(p, p.H * 0.84f, p.Px(14));
    const Color leaves = Pick(p.Style, {0x2F8A3A, 0x3A9A2E, 0x267A44});
    const float x = p.W * p.Shot.Range(0.4f, 0.6f);
    Flatten(land, x - p.Px(110), x + p.Px(110));
    DrawTerrain(p, land, AtNight(p, JungleFloor));
    const float g = land.TopAt(x);
    if (motif == "treehouse") {
        // The treehouse has its own unit, a fifth larger than the scene's, so its parts keep their
        // proportions and the whole can be resized by changing this factor.
        const float s = p.U * 1.2f;
        p.C.FillRect(x - 16 * s, g - 170 * s, x + 16 * s, g, Rgb(0x6B4A2A));
        p.C.FillRect(x - 16 * s, g - 170 * s, x - 8 * s, g, Rgb(0x5A3D22));
        // The crown reaches down to 160 s and the trunk up to 170 s, so it must be painted after
        // the trunk to hide the trunk's cut end.
        p.C.FillRoundedRect(x - 110 * s, g - 250 * s, x + 110 * s, g - 160 * s, 10 * s, leaves);
        p.C.FillRoundedRect(x - 70 * s, g - 280 * s, x + 80 * s, g - 230 * s, 10 * s, Scale(leaves, 1.1f));
        p.C.FillRect(x - 70 * s, g - 112 * s, x + 70 * s, g - 104 * s, Rgb(0x8A6A3E));
        // DrawHouse takes a plain scale and not pixels, so the tree's factor has to be multiplied
        // in again: 0.75 x 1.2 = 0.9 of the natural size. Its ground is the upper face of the
        // platform, 112 s above the real one.
        DrawHouse(p, x, g - 112 * s, 0.75f * 1.2f, Rgb(0xB8895A), Rgb(0x7A4A2A));
        // Rungs every 10 s from 100 s above the ground downwards. The two rails are painted after
        // them and start at 104 s, the underside of the platform.
        for (float ly = g - 100 * s; ly < g; ly += 10 * s)
            p.C.FillRect(x + 40 * s, ly, x + 58 * s, ly + 2.5f * s, Rgb(0x8A6A3E));
        p.C.FillRect(x + 40 * s, g - 104 * s, x + 43 * s, g, Rgb(0x8A6A3E));
        p.C.FillRect(x + 55 * s, g - 104 * s, x + 58 * s, g, Rgb(0x8A6A3E));
    } else {
        const Color stone = Pick(p.Style, {0x9A9A7A, 0xA89A78, 0x8F9A80});
        // Five slabs, each 26 units high, stacked from the ground. The half width shrinks by 22
        // units a step: 120, 98, 76, 54, 32, and the top rises from 26 to 130 units above `g`.
        // Each tier is 3% darker than the one below, with a lit upper edge and a shaded lower one.
        for (int tier = 0; tier < 5; ++tier) {
            float half = p.Px(120 - tier * 22), top = g - p.Px(26 * (tier + 1));
            p.C.FillRect(x - half, top, x + half, top + p.Px(26), Scale(stone, 1 - tier * 0.03f));
            p.C.FillRect(x - half, top, x + half, top + p.Px(4), Scale(stone, 1.12f));
            p.C.FillRect(x - half, top + p.Px(22), x + half, top + p.Px(26), Scale(stone, 0.8f));
        }
        // The dark opening at the top starts at 130 units, where the fifth tier ends, and is 26
        // units high. The glow further down is centred at 143, its middle.
        p.C.FillRect(x - p.Px(14), g - p.Px(156), x + p.Px(14), g - p.Px(130), Rgb(0x2A2420));
        // The entrance is 52 units high, so it cuts through the first two tiers exactly.
        p.C.FillRect(x - p.Px(16), g - p.Px(52), x + p.Px(16), g, Rgb(0x2A2420));
        p.C.Glow(x, g - p.Px(143), p.Px(30), Rgb(0x7FFFD4), 0.6f);
        for (int vine = 0; vine < 9; ++vine) {
            float vx = x + p.Shot.Range(-110, 110) * p.U, vy = g - p.Px(p.Shot.Range(60, 130));
            p.C.Line(vx, vy, vx + p.Px(p.Shot.Range(-4, 4)), vy + p.Px(p.Shot.Range(20, 50)), p.Px(2.5f),
                     Scale(leaves, 0.9f));
        }
    }
    for (float tx : {p.Px(34), p.W - p.Px(34)}) DrawTree(p, tx, land.TopAt(tx), 1.3f, leaves);
}

void Desert(Painter& p, std::string_view motif) {
    ChooseLight(p, 0.6f, 0.35f, 0.05f);
    // `canyon` is true for the outpost motif and switches both the colour of the far hills and the
    // buildings; other motifs get the ruins.
    const bool canyon = motif == "outpost";
    Backdrop(p, canyon ? Rgb(0xB8573A) : Rgb(0xE0B070), canyon ? Rgb(0xC8673A) : Rgb(0xD9A860), 1);
    Terrain land = MakeTerrain(p, p.H * 0.84f, p.Px(12));
    const float x = p.W * p.Shot.Range(0.4f, 0.6f);
    Flatten(land, x - p.Px(100), x + p.Px(100));
    DrawTerrain(p, land, Sand);
    const float g = land.TopAt(x);
    if (canyon) {
        const Color wood = Rgb(0x9C7448);
        // Mirrors one leg of the tower into two. They stand 26 units out at the ground and 18 at a
        // height of 90, where the cabin's floor at 88 covers their ends.
        for (float side : {-1.0f, 1.0f})
            p.C.Line(x + side * p.Px(26), g, x + side * p.Px(18), g - p.Px(90), p.Px(5), wood);
        p.C.Line(x - p.Px(24), g - p.Px(30), x + p.Px(22), g - p.Px(60), p.Px(3), wood);
        p.C.FillRect(x - p.Px(34), g - p.Px(126), x + p.Px(34), g - p.Px(88), Scale(wood, 1.1f));
        p.C.FillPolygon({{x - p.Px(42), g - p.Px(126)}, {x + p.Px(42), g - p.Px(126)}, {x, g - p.Px(150)}},
                        Rgb(0x7A4A2A));
        p.C.FillRect(x - p.Px(18), g - p.Px(118), x + p.Px(18), g - p.Px(102), Rgb(0x3A2A20));
        // The tents stand beyond the 100 units that were levelled, so each asks the terrain for
        // its own height. The cloth colour is a Style draw per tent: the two may differ from each
        // other, yet look the same in another screenshot of the add-on.
        for (float tent : {x - p.Px(130), x + p.Px(120)}) {
            float tg = land.TopAt(tent);
            p.C.FillPolygon({{tent - p.Px(40), tg}, {tent + p.Px(40), tg}, {tent, tg - p.Px(46)}},
                            Pick(p.Style, {0xE8DCC0, 0xD9C8A0}));
            p.C.FillPolygon({{tent - p.Px(8), tg}, {tent + p.Px(8), tg}, {tent, tg - p.Px(24)}}, Rgb(0x5A4030));
        }
    } else {
        // The pyramid stands on the hills behind, not on the sand. In a picture 360 pixels high
        // its foot is at 237.6 while the ground lies around 302, and that gap makes it look
        // distant.
        const float px = p.W * p.Shot.Range(0.15f, 0.3f), py = p.H * 0.66f;
        p.C.FillPolygon({{px - p.Px(80), py}, {px + p.Px(80), py}, {px, py - p.Px(70)}}, Rgb(0xE2B878));
        // The right half is painted again in a darker tone, as the side away from the light.
        p.C.FillPolygon({{px, py}, {px + p.Px(80), py}, {px, py - p.Px(70)}}, Rgb(0xC99A5A));
        const Color stone = Rgb(0xE6CFA0);
        // The columns stand 40 units apart, from -80 to 80 around the middle, so all five are on
        // the ground levelled to 100 units either way and can share `g`. The heights differ by a
        // Shot draw, as if broken off.
        for (int i = 0; i < 5; ++i) {
            float cx = x + (i - 2) * p.Px(40), h = p.Px(p.Shot.Range(40, 110));
            p.C.FillRect(cx - p.Px(10), g - h, cx + p.Px(10), g, stone);
            p.C.FillRect(cx - p.Px(10), g - h, cx - p.Px(5), g, Scale(stone, 0.85f));
            // A triangle on the flat top, 8 units high at the right, gives the column a slanted
            // break.
            p.C.FillPolygon({{cx - p.Px(10), g - h}, {cx + p.Px(10), g - h}, {cx + p.Px(10), g - h - p.Px(8)}}, stone);
            p.C.FillRect(cx - p.Px(14), g - p.Px(8), cx + p.Px(14), g, Scale(stone, 0.9f));
        }
        p.C.FillRect(x + p.Px(60), g - p.Px(14), x + p.Px(92), g, Scale(stone, 0.95f));
    }
    // Three tries, not three plants: a place within 120 units of the buildings is dropped, so a
    // picture has between none and three cacti.
    for (int i = 0; i < 3; ++i) {
        float cx = p.Shot.Range(0.05f, 0.95f) * p.W;
        if (std::fabs(cx - x) > p.Px(120)) DrawCactus(p, cx, land.TopAt(cx), p.Shot.Range(0.7f, 1.1f));
    }
}

void Island(Painter& p, std::string_view motif) {
    ChooseLight(p, 0.6f, 0.3f, 0.1f);
    const float horizon = p.H * 0.6f;
    DrawSky(p, horizon, 3);
    const float level = p.H * 0.72f;
    Terrain land = MakeTerrain(p, level - p.Px(30), p.Px(10));
    const float centre = p.W * p.Shot.Range(0.35f, 0.5f), half = p.W * 0.28f;
    // A round island rising out of a sandy sea floor: its beach meets the water about `half`
    // from its centre.
    land.Reshape([&](float x, float) {
        // An upside-down parabola over the sea floor. At the centre the land is 76 - 40 = 36 units
        // above the water, and from d = 1 outwards it lies 40 units below. It meets the water
        // where 1 - d * d = 40 / 76, at d = 0.69, which is 0.86 of `half` from the centre. The
        // height MakeTerrain gave is ignored, so its hills do not show.
        const float d = std::fabs(x - centre) / (half * 1.25f);
        return level + p.Px(40) - p.Px(76) * std::max(0.0f, 1 - d * d);
    });
    DrawTerrain(p, land, Sand);
    // No bed is passed, so the water covers the full width down to the picture's foot. It has to
    // come after the sand, which then shows faintly through it below the level and stays dry
    // above.
    DrawWater(p, level, 0, p.W, Rgb(0x4FC3D9), Rgb(0x0F4F7A), 0.9f);
    // y grows downwards, so a ground value below `level` means dry land. The furthest palm, at
    // 0.55 of `half`, still stands about 21 units above the water; the test guards offsets that
    // would reach past the beach.
    for (float x : {centre - half * 0.4f, centre + half * 0.15f, centre + half * 0.55f})
        if (land.TopAt(x) < level) DrawPalm(p, x, land.TopAt(x), p.Shot.Range(0.8f, 1.1f));
    const float ship = centre + half + p.Px(90);
    if (motif == "pirate") {
        // On a square card the planned place can lie outside the picture: at 256 pixels the
        // centre, half and 90 units can add up to about 264. The min then pulls the ship back so
        // that its middle stays 60 s from the right edge.
        const float s = p.U * 1.1f, sx = std::min(ship, p.W - 60 * s);
        p.C.FillPolygon({{sx - 70 * s, level - 18 * s},
                         {sx + 76 * s, level - 24 * s},
                         {sx + 58 * s, level + 6 * s},
                         {sx - 56 * s, level + 6 * s}},
                        Rgb(0x6B4326));
        p.C.FillRect(sx - 70 * s, level - 20 * s, sx + 76 * s, level - 15 * s, Rgb(0xC8A050));
        // Two masts, each with a sail that is wider at the top than at the foot. The black flag
        // below is placed at -28 s as well, so it must move along with the first mast.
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
    // The gradient is stretched down to the picture's foot because this family has no land to
    // cover the lower part.
    DrawSky(p, p.H, 2);
    const Color cloud = Mix(LookOf(p.Time).Horizon, White, 0.85f);
    // The clouds are 110 units long and start 70 apart, so neighbours overlap by 40 and the bank
    // along the foot has no gaps, even though their tops go up and down by as much as 10 units.
    for (float x = -p.Px(30); x < p.W + p.Px(60); x += p.Px(70))
        p.C.FillRoundedRect(x, p.H - p.Px(54) + p.Shot.Range(-10, 10) * p.U, x + p.Px(110), p.H + p.Px(20), p.Px(24),
                            cloud);
    const int count = motif == "islands" ? 4 : 5;
    const float hue = p.Style.Range(0, 360);
    // Gathers the middle of the upper side of each platform while they are painted; the runner is
    // placed from it once the loop is done.
    std::vector<Point> tops;
    for (int i = 0; i < count; ++i) {
        float x = (i + 0.5f) * p.W / count + p.Shot.Range(-12, 12) * p.U;
        // Islands float at random heights. Platforms climb to the right instead: in a picture 360
        // pixels high the five lie at about 281, 245, 209, 173 and 137, give or take 14 units.
        float y = motif == "islands" ? p.H * p.Shot.Range(0.35f, 0.7f)
                                     : p.H * 0.78f - i * p.H * 0.5f / count + p.Shot.Range(-14, 14) * p.U;
        float half = p.Px(motif == "islands" ? p.Shot.Range(40, 60) : p.Shot.Range(26, 40));
        // Stored before the island branch continues, so that the list is filled for both kinds of
        // platform.
        tops.push_back({x, y});
        if (motif == "islands") {
            // A floating island: a meadow cap on a rock that tapers to a point below.
            const Color rock = Rgb(0x9A8F84);
            p.C.FillPolygon({{x - half, y + p.Px(6)},
                             {x + half, y + p.Px(6)},
                             {x + half * 0.3f, y + half * 1.3f},
                             {x - half * 0.2f, y + half * 1.1f}},
                            rock);
            p.C.FillPolygon(
                {{x + half * 0.1f, y + p.Px(6)}, {x + half, y + p.Px(6)}, {x + half * 0.3f, y + half * 1.3f}},
                Scale(rock, 0.85f));
            // Painted after the rock, whose flat top at y + 6 disappears under the cap, which
            // reaches down to y + 12. Tree and house stand at `y`, the height stored for the
            // runner.
            p.C.FillRoundedRect(x - half - p.Px(3), y - p.Px(2), x + half + p.Px(3), y + p.Px(12), p.Px(7), Meadow.Top);
            if (i % 2 == 0)
                DrawTree(p, x + p.Shot.Range(-10, 10) * p.U, y, 0.7f, Rgb(0x4E9F3D));
            else
                DrawHouse(p, x, y, 0.55f, Rgb(0xE8D5B0), Hsv(hue, 0.55f, 0.75f));
            continue;
        }
        // A soft cloud platform, lit on top.
        const Color top = motif == "rainbow" ? Hsv(hue + i * 55, 0.45f, 0.97f) : Rgb(0xF7F9FC);
        const float depth = p.Px(26);
        // The dark slab has the full depth and the light one covers its upper 0.6, so a shaded
        // underside remains. The puffs and the highlight go over both.
        p.C.FillRoundedRect(x - half, y, x + half, y + depth, depth / 2, Scale(top, 0.84f));
        p.C.FillRoundedRect(x - half, y - p.Px(2), x + half, y + depth * 0.6f, depth * 0.3f, top);
        for (float puff : {-0.55f, 0.0f, 0.5f})
            p.C.FillCircle(x + puff * half, y + p.Px(2), half * (puff == 0.0f ? 0.34f : 0.26f), top);
        p.C.FillRoundedRect(x - half * 0.8f, y - p.Px(1), x + half * 0.8f, y + p.Px(2), p.Px(1.5f), Scale(top, 1.1f),
                            0.7f);
        // In the clouds motif every platform carries a coin in its middle. In the rainbow motif
        // those with odd index, the second and the fourth, do, shifted to the right by half the
        // platform's half width.
        if (motif == "clouds" || i % 2 == 1) {
            const float cx = x + (motif == "clouds" ? 0 : half * 0.5f);
            p.C.Glow(cx, y - p.Px(24), p.Px(18), Rgb(0xFFE27A), 0.6f);
            p.C.FillCircle(cx, y - p.Px(24), p.Px(7), Rgb(0xF2C14E));
            p.C.FillCircle(cx - p.Px(2), y - p.Px(26), p.Px(2.5f), Rgb(0xFFF2B0));
        }
    }
    // The shirt takes the hue opposite the scene's own, so the figure stands out from the
    // platforms.
    Outfit runner{Rgb(0xE8B894),      Rgb(0x4A3020), Hsv(hue + 180, 0.6f, 0.85f), Rgb(0x3A4A7A), Rgb(0x2A2A2A),
                  Outfit::Head::Hair, Rgb(0)};
    // The runner leaps from one platform towards the next.
    const std::size_t from = motif == "islands" ? 1 : static_cast<std::size_t>(p.Shot.Int(1, count - 2));
    // The list holds `count` points and `from` is at most count - 2, so from + 1 is a valid index:
    // with five platforms it reaches 3 and 4. The islands motif uses 1 and 2 of its four.
    const Point a = tops[from], b = tops[from + 1];
    // Halfway between the two platforms, with the feet 36 units above the higher one; the min
    // picks the higher because y grows downwards.
    DrawCharacter(p, (a.X + b.X) / 2, std::min(a.Y, b.Y) - p.Px(36), 0.5f, runner, 0.9f);
}

void Lava(Painter& p, std::string_view) {
    // The cave has no sky, so ChooseLight and DrawSky are left out and p.Time keeps its default.
    p.C.VerticalGradient(0, p.H, Rgb(0x1C0A0C), Rgb(0x6A1E12));
    DrawRidge(p, p.H * 0.55f, p.Px(90), Rgb(0x3A1A18));
    DrawRidge(p, p.H * 0.68f, p.Px(60), Rgb(0x2A1416));
    const float level = p.H * 0.82f;
    // One row of pixels at a time, from yellow at the surface to red at the foot. In a picture 360
    // pixels high the level is 295.2, and a row at 327.6 is mixed half and half.
    for (float y = level; y < p.H; ++y)
        p.C.FillRect(0, y, p.W, y + 1, Mix(Rgb(0xFFC24A), Rgb(0xE0400F), (y - level) / (p.H - level)));
    p.C.FillRect(0, level - p.Px(6), p.W, level, Rgb(0xFF8C2A), 0.5f);
    for (int i = 0; i < static_cast<int>(10 * p.W / 640); ++i)
        p.C.Glow(p.Shot.Range(0, p.W), level, p.Px(40), Rgb(0xFFB347), 0.45f);
    // Rock spires standing in the lava, with glowing seams.
    for (int i = 0; i < 6; ++i) {
        // One spire for each sixth of the width, kept off the borders between the sixths, so the
        // spires do not bunch together.
        const float x = (i + p.Shot.Range(0.2f, 0.8f)) * p.W / 6;
        const float top = p.H * p.Shot.Range(0.45f, 0.75f);
        // Works out to between 8 and 16 units.
        const float half = p.Px(8) * p.Shot.Range(2.0f, 4.0f) / 2;
        const Color stone = Scale(Rgb(0x3B3238), p.Shot.Range(0.85f, 1.1f));
        p.C.FillPolygon({{x - half * 0.55f, top}, {x + half * 0.55f, top}, {x + half, level}, {x - half, level}},
                        stone);
        p.C.FillEllipse(x, top, half * 0.55f, half * 0.3f, Scale(stone, 1.25f));
        p.C.FillPolygon({{x + half * 0.15f, top}, {x + half * 0.55f, top}, {x + half, level}, {x + half * 0.3f, level}},
                        Scale(stone, 0.8f));
        for (int seam = 0; seam < 2; ++seam) {
            // The spire's top is at most 0.75 of the height and the lava at 0.82, a distance of at
            // least 25.2 units. Taking off 10 and 6 leaves 9.2, so the lower limit stays above the
            // upper one on the page and the range is not turned around.
            const float sy = p.Shot.Range(top + p.Px(10), level - p.Px(6));
            // Keeps the seam at least one pixel thick. The limit takes effect in pictures less
            // than 225 pixels high, where 1.6 units would come to less.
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
    // Each shaft of light doubles its width on the way down, from w to 2 w, and its left edge
    // shifts by w - 80 units, which slants it. The opacity of 0.06 lets crossing shafts brighten
    // one another gently.
    for (int ray = 0; ray < 5; ++ray) {
        float x = p.Shot.Range(0, p.W), w = p.Px(p.Shot.Range(20, 50));
        p.C.FillPolygon({{x, 0}, {x + w, 0}, {x + w * 3 - p.Px(80), p.H}, {x + w - p.Px(80), p.H}}, White, 0.06f);
    }
    Terrain floor = MakeTerrain(p, p.H * 0.86f, p.Px(10));
    const float x = p.W * p.Shot.Range(0.4f, 0.6f);
    // The base is built from a single height read at its centre, so its 300 units of ground are
    // levelled. The reef motif keeps the rolling floor.
    if (motif == "base") Flatten(floor, x - p.Px(150), x + p.Px(150));
    DrawTerrain(p, floor, GroundLook{Rgb(0xE0CC94), Rgb(0x9C8A62)});
    const float hue = p.Style.Range(0, 360);
    for (int weed = 0; weed < static_cast<int>(9 * p.W / 640); ++weed) {
        // The initialisers run from left to right, so `g` can already use `wx`.
        float wx = p.Shot.Range(0, p.W), g = floor.TopAt(wx), height = p.Px(p.Shot.Range(30, 80));
        // A stalk is 13 overlapping circles, with t from 0 to 0.96, swaying sideways along a sine
        // and shrinking to about half the radius at the tip. Adding the index shifts the phase, so
        // the stalks do not bend in step.
        for (float t = 0; t < 1; t += 0.08f)
            p.C.FillCircle(wx + std::sin(t * 6 + weed) * p.Px(5), g - t * height, p.Px(4.5f) * (1 - t * 0.5f),
                           Rgb(0x2E8A4A));
    }
    for (int coral = 0; coral < 4; ++coral) {
        float cx = p.Shot.Range(0, p.W), g = floor.TopAt(cx);
        Color c = Hsv(hue + coral * 40 + 300, 0.55f, 0.95f);
        for (int blob = 0; blob < 5; ++blob)
            p.C.FillCircle(cx + p.Px(p.Shot.Range(-14, 14)), g - p.Px(p.Shot.Range(4, 26)), p.Px(p.Shot.Range(5, 10)),
                           c);
    }
    if (motif == "base") {
        const float g = floor.TopAt(x);
        for (float dx : {-90.0f, 0.0f, 90.0f}) {
            // The middle dome has a radius of 62 units and the outer two have 44. Together that is
            // 106, more than the 90 between their centres, so the domes overlap into one building.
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
        // With dir = 1 the fish swims right and with -1 left: the tail is offset against `dir` and
        // the eye along it.
        float dir = p.Shot.Chance(0.5f) ? 1.0f : -1.0f;
        Color c = Hsv(hue + fish * 55, 0.7f, 1.0f);
        p.C.FillPolygon(
            {{fx - dir * s * 1.2f, fy}, {fx - dir * s * 2.2f, fy - s * 0.8f}, {fx - dir * s * 2.2f, fy + s * 0.8f}},
            Scale(c, 0.85f));
        // The body is 1.6 s long to either side and the tail begins at 1.2 s, so painting the body
        // second hides the joint.
        p.C.FillEllipse(fx, fy, s * 1.6f, s, c);
        p.C.FillCircle(fx + dir * s * 0.8f, fy - s * 0.2f, s * 0.22f, Rgb(0x1E1E28));
    }
    for (int bubble = 0; bubble < 14; ++bubble) {
        float bx = p.Shot.Range(0, p.W), by = p.Shot.Range(0, p.H * 0.8f), r = p.Px(p.Shot.Range(2, 5));
        p.C.FillCircle(bx, by, r, White, 0.35f);
        p.C.FillCircle(bx - r * 0.35f, by - r * 0.35f, r * 0.3f, White, 0.6f);
    }
}

void Space(Painter& p, std::string_view) {
    p.C.VerticalGradient(0, p.H, Rgb(0x070A1C), Rgb(0x1D2250));
    // The stars follow the width, 160 at 640 pixels and 64 at 256, and fill the picture down to
    // its foot because space has no ground.
    DrawStars(p, static_cast<int>(160 * p.W / 640), p.H);
    const float hue = p.Style.Range(0, 360);
    const float px = p.W * p.Shot.Range(0.1f, 0.3f), py = p.H * p.Shot.Range(0.6f, 0.85f),
                pr = p.Px(p.Shot.Range(70, 110));
    const Color planet = Hsv(hue, 0.45f, 0.8f);
    // Paints half of the planet's ring at a time, so that the planet can go between the halves:
    // false gives the upper half, behind it, and true the lower half, in front.
    auto ring = [&](bool front) {
        p.C.FillShape(
            px - pr * 1.8f, py - pr * 0.5f, px + pr * 1.8f, py + pr * 0.5f,
            [&](float x, float y) {
                float dx = (x - px) / (pr * 1.7f), dy = (y - py) / (pr * 0.38f);
                // Distance from the outline of a flat ellipse, less 4 units, which leaves a band
                // around that outline. The normalised distance is scaled by the short radius, so
                // the band reaches 4 units either way at top and bottom but 1.7 / 0.38 times that,
                // about 18, at the far left and right, like a ring seen at a slant.
                float ellipse = std::fabs(std::sqrt(dx * dx + dy * dy) - 1) * pr * 0.38f - p.Px(4);
                // The second term cuts the band along the planet's centre line: for the front it
                // is negative below that line, for the back above it.
                return std::max(ellipse, front ? py - y : y - py);
            },
            Scale(planet, 1.3f), 0.85f);
    };
    // The order carries the effect: back of the ring, planet with its bands and shadow, then the
    // front of the ring across it.
    ring(false);
    p.C.FillCircle(px, py, pr, planet);
    for (int band = 0; band < 3; ++band) {
        float by = py - pr * 0.5f + band * pr * 0.45f;
        // The max of the planet's disc and a strip 12 units high, so the band ends on the planet's
        // edge instead of sticking out beside it.
        p.C.FillShape(
            px - pr, by - p.Px(8), px + pr, by + p.Px(8),
            [&](float x, float y) { return std::max(std::hypot(x - px, y - py) - pr, std::fabs(y - by) - p.Px(6)); },
            Scale(planet, 0.85f));
    }
    p.C.FillShape(
        px - pr, py - pr, px + pr, py + pr,
        [&](float x, float y) {
            // A disc with another cut out of it. The second one has the same radius but is moved
            // left by 0.45 and up by 0.3 of it; negating its distance keeps what lies outside it.
            // The crescent that remains at the lower right is the planet's night side.
            return std::max(std::hypot(x - px, y - py) - pr,
                            -(std::hypot(x - px + pr * 0.45f, y - py + pr * 0.3f) - pr));
        },
        Rgb(0x05060F), 0.45f);
    ring(true);
    // The station: a hub, modules on a truss, solar wings.
    const float sx = p.W * p.Shot.Range(0.55f, 0.7f), sy = p.H * p.Shot.Range(0.3f, 0.45f), s = p.U;
    const Color metal = Rgb(0xC9CED6), panel = Rgb(0x2F5FA8);
    // The truss goes first so that the wings, modules and hub cover it where they meet. The wings
    // leave 16 s free around it, of which it fills 6.
    p.C.FillRect(sx - 150 * s, sy - 3 * s, sx + 150 * s, sy + 3 * s, Rgb(0x8A9099));
    for (float side : {-1.0f, 1.0f}) {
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
    p.C.FillCircle(sx, sy, 32 * s, metal);
    p.C.FillCircle(sx, sy, 20 * s, Rgb(0x9AA2AD));
    // Six lamps at steps of 60 degrees on a circle of 26 s. With a radius of 3 s they reach from
    // 23 to 29, inside the rim left between the inner disc of 20 and the hub of 32.
    for (int i = 0; i < 6; ++i) {
        float a = i * Pi / 3;
        p.C.FillCircle(sx + std::cos(a) * 26 * s, sy + std::sin(a) * 26 * s, 3 * s, Rgb(0xFFE08A));
    }
    p.C.Glow(sx + 150 * s, sy - 60 * s, 10 * s, Rgb(0xFF5A4A), 0.9f);
}

// Makes the outfit for figure `which`. Hue, skin and hair are drawn before the motif is looked at,
// so every motif uses up the same draws; knight and ninja then ignore the hue. Clothing comes from
// Style while skin and hair come from Shot, so they vary between pictures. The results are filled
// by position in the order of Outfit's members, and a motif not tested here ends up as the robot.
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
    for (int i = 0; i < 10; ++i) {
        float x = p.Shot.Range(0, p.W), y = p.Shot.Range(0, p.H * 0.7f), r = p.Px(p.Shot.Range(20, 60));
        p.C.FillCircle(x, y, r, White, 0.07f);
    }
    // The line the feet stand on. The stage's upper edge is 6 units higher, so the figures stand
    // on its surface rather than on its rim.
    const float ground = p.H * 0.86f;
    p.C.FillRoundedRect(p.W * 0.08f, ground - p.Px(6), p.W * 0.92f, ground + p.Px(30), p.Px(10),
                        Scale(Hsv(hue, 0.3f, 0.9f), 0.9f));
    p.C.FillRect(p.W * 0.08f + p.Px(8), ground - p.Px(6), p.W * 0.92f - p.Px(8), ground - p.Px(2), White, 0.35f);
    // A picture wider than it is high gets three figures; a square card is not wider and gets one,
    // shown larger.
    const int count = p.W > p.H ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        // Three figures stand at 0.22, 0.50 and 0.78 of the width. The middle one has scale 2.0
        // and its neighbours 1.6. A single one has 2.1, about 260 units tall with the figure's
        // 124, which fits above a ground line at about 310.
        float x = count == 1 ? p.W / 2 : p.W * (0.22f + 0.28f * i);
        float scale = count == 1 ? 2.1f : (i == 1 ? 2.0f : 1.6f);
        // The shadow must lie under the figure, so it goes first. Its half width grows with the
        // scale: 40 units at 1.6 and 50 at 2.0.
        p.C.FillEllipse(x, ground, p.Px(40 * scale / 1.6f), p.Px(6), Rgb(0x000000), 0.18f);
        DrawCharacter(p, x, ground, scale, OutfitFor(p, motif, i), p.Shot.Range(-0.6f, 0.6f));
    }
}

// ---- texture packs --------------------------------------------------------------------------
// A pack is shown by what it changes: its materials on a small scene, and as swatches. Each
// screenshot is another composition, so that the strip shows the pack from four sides.

struct PackLook {
    // LookOfPack fills these by position, so changing the order here swaps colours there without
    // an error from the compiler.
    Color Grass, Dirt, Stone, Mortar, Wood, Leaves, Leaves2, Water, Roof, Sand, Glow;
    Light Time;
};

// A motif that is not tested, crisp among them, gets the last look. The light is part of the look:
// pastel is at dawn, medieval and autumn at sunset, and the last in daylight.
PackLook LookOfPack(std::string_view motif) {
    if (motif == "pastel")
        return {Rgb(0xA8E6A1), Rgb(0xE8C8B0), Rgb(0xD7CCF0), Rgb(0xF4EEFA), Rgb(0xF6C9A8), Rgb(0x9ED9B0),
                Rgb(0xFFD6E0), Rgb(0xA8DCF0), Rgb(0xF2A8C0), Rgb(0xFFF1B8), Rgb(0xFFF4D0), Light::Dawn};
    if (motif == "medieval")
        return {Rgb(0x6E8F5E), Rgb(0x6B4A2E), Rgb(0x8F8F8A), Rgb(0x5E5A54), Rgb(0x6B4A2E), Rgb(0x4E6F3E),
                Rgb(0x5E7F44), Rgb(0x4A7088), Rgb(0x8A4A30), Rgb(0xB8A888), Rgb(0xFFC870), Light::Sunset};
    if (motif == "autumn")
        return {Rgb(0xB8A848), Rgb(0x8A5A30), Rgb(0xB0A08A), Rgb(0x8A7A68), Rgb(0xA0522D), Rgb(0xE0862A),
                Rgb(0xC8502A), Rgb(0x5A8AA0), Rgb(0x9A3A22), Rgb(0xF2C14E), Rgb(0xFFD080), Light::Sunset};
    return {Rgb(0x5FC85F), Rgb(0x9A6B45), Rgb(0xB4B8C0), Rgb(0x8A8E96), Rgb(0xC8904A), Rgb(0x3FAF4F),
            Rgb(0x58C858), Rgb(0x4FA8FF), Rgb(0xD9423A), Rgb(0xFFD23F), Rgb(0xFFF2B0), Light::Day};
}

enum class Material { Bricks, Planks, Cobbles, Grass, Leaves, Water };

// A material painted over the box [x0, x1) x [y0, y1), its pattern kept inside the box.
void FillMaterial(Painter& p, float x0, float y0, float x1, float y1, Material m, const PackLook& k, float unit) {
    // `unit` is the size of one pattern unit in pixels and is separate from p.U, so the same
    // bricks can be drawn small on a card and large on a wall. The patterns come from row and
    // column numbers and not from draws, so filling a box leaves both random streams as they were.
    const float u = unit;
    switch (m) {
        case Material::Bricks: {
            // Fills the joints first; the bricks laid over it leave gaps of 2 units where it
            // shows.
            p.C.FillRect(x0, y0, x1, y1, k.Mortar);
            const float h = 12 * u, w = 26 * u, gap = 2 * u;
            int row = 0;
            // Lays whole rows, with half a pixel of tolerance so that rounding does not drop one
            // that just fits. On a wall 70 units high at one pixel per unit, rows start at 2, 16,
            // 30, 44 and 58, and the fifth ends at exactly 70. Odd rows start half a brick further
            // left to give the bond.
            for (float y = y0 + gap; y + h <= y1 + 0.5f; y += h + gap, ++row)
                for (float x = x0 + gap - (row % 2) * w / 2; x < x1 - gap; x += w + gap) {
                    // Bricks that stick out of the box are cut at the joints along its sides.
                    const float l = std::max(x, x0 + gap), r = std::min(x + w, x1 - gap);
                    // The cut can leave a sliver narrower than 3 units, or nothing at all with r
                    // below l; both are skipped.
                    if (r - l < 3 * u) continue;
                    // Picks one of five tones from 0.92 to 1.04 by position. Row 1 with x / w at 2
                    // gives (7 + 6) % 5 = 3, so 0.92 + 0.12 x 3 / 4 = 1.01.
                    const float tone =
                        0.92f + 0.12f * static_cast<float>((row * 7 + static_cast<int>(x / w) * 3) % 5) / 4;
                    p.C.FillRoundedRect(l, y, r, y + h, 2.5f * u, Scale(k.Stone, tone));
                    p.C.FillRoundedRect(l + u, y + u, r - u, y + 3 * u, 1.5f * u, White, 0.18f);
                }
            break;
        }
        case Material::Planks: {
            const float w = 16 * u;
            int i = 0;
            // The last plank is cut at x1. The half pixel in the test avoids starting another
            // plank for a remainder that is just rounding.
            for (float x = x0; x < x1 - 0.5f; x += w, ++i) {
                const float r = std::min(x + w, x1);
                p.C.FillRect(x, y0, r, y1, Scale(k.Wood, i % 2 ? 0.92f : 1.04f));
                p.C.FillRect(r - 1.2f * u, y0, r, y1, Scale(k.Wood, 0.7f));
                // Grain marks sit 22 units apart and start 8, 13 or 18 units down, by plank, so
                // that they do not line up across the boards. The max keeps a mark on a narrow cut
                // plank from running backwards past its own start.
                for (float gy = y0 + 8 * u + (i % 3) * 5 * u; gy < y1 - 6 * u; gy += 22 * u)
                    p.C.Line(x + 4 * u, gy, std::max(x + 4 * u, r - 5 * u), gy + 2 * u, 1.2f * u, Scale(k.Wood, 0.8f),
                             0.8f);
            }
            break;
        }
        case Material::Cobbles: {
            // The darker earth that shows between the stones.
            p.C.FillRect(x0, y0, x1, y1, Scale(k.Dirt, 0.8f));
            const float c = 14 * u;
            int row = 0;
            for (float y = y0 + c / 2; y < y1; y += c * 0.9f, ++row)
                for (float x = x0 + c / 2 + (row % 2) * c / 2; x < x1; x += c) {
                    // A stone's radii shrink to its distance from the nearest side of the box, so
                    // it stays inside without clipping. Its normal radius across is 6.3 units; one
                    // centred 4 units from the right side gets 4. Stones that would come out below
                    // one unit are left out.
                    const float rx = std::min({c * 0.45f, x - x0, x1 - x}), ry = std::min({c * 0.4f, y - y0, y1 - y});
                    if (rx < u || ry < u) continue;
                    p.C.FillEllipse(
                        x, y, rx, ry,
                        Scale(k.Stone, 0.9f + 0.1f * static_cast<float>((row + static_cast<int>(x / c)) % 3)));
                }
            break;
        }
        case Material::Grass: {
            // Earth fills the whole box and turf covers its upper 42%. The row of ellipses along
            // that border turns the straight line into tufts.
            p.C.FillRect(x0, y0, x1, y1, k.Dirt);
            p.C.FillRect(x0, y0, x1, y0 + (y1 - y0) * 0.42f, k.Grass);
            for (float x = x0 + 5 * u; x < x1 - 4 * u; x += 9 * u)
                p.C.FillEllipse(x, y0 + (y1 - y0) * 0.42f, 5 * u, 4 * u, k.Grass);
            // The blades are placed in pattern units from the top, feet at 14 and tips at 5, not
            // as a share of the box, so they keep their size in a tall box.
            for (float x = x0 + 6 * u; x < x1 - 6 * u; x += 11 * u)
                p.C.FillPolygon({{x - 2 * u, y0 + 14 * u}, {x + 2 * u, y0 + 14 * u}, {x + u, y0 + 5 * u}},
                                Scale(k.Grass, 1.15f));
            for (float x = x0 + 10 * u; x < x1 - 6 * u; x += 17 * u)
                p.C.FillEllipse(x, y1 - (y1 - y0) * 0.25f, 4 * u, 2.5f * u, Scale(k.Dirt, 0.8f));
            break;
        }
        case Material::Leaves: {
            p.C.FillRect(x0, y0, x1, y1, Scale(k.Leaves, 0.8f));
            const float r = 8 * u;
            int row = 0;
            // The circles are spaced by 1.3 and 1.4 radii, less than their diameter, so they
            // overlap into foliage. Centres stay a radius away from the sides, give or take half a
            // pixel, which keeps the leaves within the box. One in three along a row takes the
            // second colour.
            for (float y = y0 + r; y <= y1 - r + 0.5f; y += r * 1.3f, ++row)
                for (float x = x0 + r + (row % 2) * r * 0.7f; x <= x1 - r + 0.5f; x += r * 1.4f)
                    p.C.FillCircle(x, y, r, (row + static_cast<int>(x / r)) % 3 == 0 ? k.Leaves2 : k.Leaves);
            break;
        }
        case Material::Water: {
            // One row of pixels at a time, darkening towards 0.6 of the colour at the bottom. The
            // last row is cut at y1. An empty box skips the loop, so the division by its height is
            // not reached.
            for (float y = y0; y < y1; y += 1)
                p.C.FillRect(x0, y, x1, std::min(y + 1, y1), Mix(k.Water, Scale(k.Water, 0.6f), (y - y0) / (y1 - y0)));
            // Short glints, 28 units apart in a row. The remainder of y shifts the start of each
            // row, so they do not form columns. Stopping 14 units before the right side leaves
            // room for their length of 10.
            for (float y = y0 + 10 * u; y < y1 - 4 * u; y += 14 * u)
                for (float x = x0 + 6 * u + std::fmod(y, 11 * u); x < x1 - 14 * u; x += 28 * u)
                    p.C.Line(x, y, x + 10 * u, y, 2 * u, White, 0.45f);
            break;
        }
    }
}

// A swatch card: the material on a rounded card with a soft shadow.
void Swatch(Painter& p, float x0, float y0, float x1, float y1, Material m, const PackLook& k) {
    // A card counts as 90 units wide whatever its size in pixels, so the pattern keeps its look
    // when the cards shrink. With 5 units of white border on each side, the material gets 80.
    const float r = (x1 - x0) * 0.08f, u = (x1 - x0) / 90;
    p.C.FillRoundedRect(x0 + 2 * u, y0 + 5 * u, x1 + 2 * u, y1 + 5 * u, r, Rgb(0x000000), 0.22f);
    p.C.FillRoundedRect(x0, y0, x1, y1, r, White);
    FillMaterial(p, x0 + 5 * u, y0 + 5 * u, x1 - 5 * u, y1 - 5 * u, m, k, u);
}

// A cottage of the pack's bricks, planks and roof.
void PackCottage(Painter& p, float x, float g, float s, const PackLook& k) {
    p.C.FillRect(x - 64 * s, g - 70 * s, x + 64 * s, g, k.Mortar);
    // `s` is pixels per unit here, p.U already included, unlike the plain scale that DrawHouse
    // takes. It also serves as the bricks' pattern unit, so they grow with the cottage.
    FillMaterial(p, x - 64 * s, g - 70 * s, x + 64 * s, g, Material::Bricks, k, s);
    // The roof stands out 14 s beyond the walls on each side, and its foot at 68 s overlaps the
    // wall's top at 70 s, so no gap shows between them.
    p.C.FillPolygon({{x - 78 * s, g - 68 * s}, {x + 78 * s, g - 68 * s}, {x, g - 128 * s}}, k.Roof);
    p.C.FillPolygon({{x, g - 128 * s}, {x + 78 * s, g - 68 * s}, {x + 20 * s, g - 68 * s}}, Scale(k.Roof, 0.85f));
    // A smaller pattern unit makes the door's boards 9.6 s wide instead of 16 s, in keeping with
    // its width of 30 s.
    FillMaterial(p, x - 15 * s, g - 44 * s, x + 15 * s, g, Material::Planks, k, s * 0.6f);
    p.C.FillCircle(x + 9 * s, g - 22 * s, 2 * s, Rgb(0xF2D27A));
    for (float side : {-1.0f, 1.0f}) {
        const float wx = x + side * 40 * s;
        p.C.FillRoundedRect(wx - 14 * s, g - 56 * s, wx + 14 * s, g - 30 * s, 3 * s, Scale(k.Wood, 0.8f));
        // The panes shine in the pack's glow colour when its light is sunset, as with medieval and
        // autumn; otherwise they reflect a pale sky.
        p.C.FillRoundedRect(wx - 11 * s, g - 53 * s, wx + 11 * s, g - 33 * s, 2 * s,
                            p.Time == Light::Sunset ? k.Glow : Rgb(0xBFE3F5));
        p.C.Line(wx, g - 53 * s, wx, g - 33 * s, 2 * s, Scale(k.Wood, 0.8f));
    }
}

// Like PackCottage, `s` is in pixels per unit, so callers multiply by p.U themselves. The crown is
// painted from its lower puffs to the top one, with the lit spot last.
void PackTree(Painter& p, float x, float g, float s, const PackLook& k) {
    p.C.FillRoundedRect(x - 6 * s, g - 46 * s, x + 6 * s, g, 3 * s, Scale(k.Wood, 0.8f));
    p.C.FillCircle(x - 18 * s, g - 56 * s, 20 * s, Scale(k.Leaves, 0.86f));
    p.C.FillCircle(x + 18 * s, g - 58 * s, 21 * s, k.Leaves2);
    p.C.FillCircle(x, g - 80 * s, 28 * s, k.Leaves);
    p.C.FillCircle(x - 9 * s, g - 90 * s, 12 * s, Scale(k.Leaves, 1.12f), 0.8f);
}

// The light comes from the pack and not from a draw, so it is set before LookOf and Backdrop read
// p.Time. Each composition then paints its scene and returns, with the river scene left for the
// end.
void Textures(Painter& p, std::string_view motif) {
    const PackLook k = LookOfPack(motif);
    p.Time = k.Time;
    const Color haze = LookOf(p.Time).Horizon;
    // The view picks the composition; a card shows the swatches.
    const int view = p.View < 0 ? -1 : p.View % 4;
    // A card, with its view of -1, shares this branch with the second screenshot. Views wrap after
    // four, so a fifth screenshot repeats the landscape of the first with other Shot draws.
    if (view == 1 || view == -1) {
        // Swatches laid out on a soft board, the pack's light behind them.
        p.C.VerticalGradient(0, p.H, Mix(LookOf(p.Time).Top, White, 0.35f), Mix(haze, k.Grass, 0.35f));
        p.C.Glow(p.W * 0.5f, p.H * 0.4f, p.W * 0.6f, k.Glow, 0.35f);
        const std::vector<Material> order =
            view == -1 ? std::vector<Material>{Material::Bricks, Material::Grass, Material::Planks, Material::Leaves}
                       : std::vector<Material>{Material::Bricks,  Material::Planks, Material::Grass,
                                               Material::Cobbles, Material::Leaves, Material::Water};
        // Four swatches in two columns and six in three both give two rows. The list's length has
        // to stay a multiple of the columns, because the division drops a remainder and the board
        // would be centred for a row too few.
        const int columns = view == -1 ? 2 : 3, rows = static_cast<int>(order.size()) / columns;
        // Takes whichever of width and height is tighter. At 640 x 360 with three columns that is
        // min(164.1, 144) x 0.98 = 141.1 pixels with gaps of 22.6, so the board is 468.5 wide and
        // starts 85.7 from the left.
        const float size = std::min(p.W / (columns + 0.9f), p.H / (rows + 0.5f)) * 0.98f;
        const float gap = size * 0.16f;
        const float left = (p.W - columns * size - (columns - 1) * gap) / 2,
                    top = (p.H - rows * size - (rows - 1) * gap) / 2;
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            // The index is split into column (remainder) and row (quotient). A shift of up to 2
            // units up or down keeps the cards from looking ruled.
            const float x0 = left + static_cast<float>(i % columns) * (size + gap),
                        y0 = top + static_cast<float>(i / columns) * (size + gap) + p.Shot.Range(-2, 2) * p.U;
            Swatch(p, x0, y0, x0 + size, y0 + size, order[static_cast<std::size_t>(i)], k);
        }
        return;
    }
    if (view == 2) {
        // Close up: a wall of the pack's bricks, a plank door and window, a cobbled path.
        p.C.VerticalGradient(0, p.H * 0.3f, LookOf(p.Time).Top, haze);
        // The close-up uses a unit 1.3 times the scene's for its masonry, door and window, so the
        // patterns appear nearer.
        const float s = p.U * 1.3f, floor = p.H * 0.8f;
        FillMaterial(p, 0, p.H * 0.12f, p.W, floor, Material::Bricks, k, s);
        p.C.FillRect(0, p.H * 0.12f - 10 * s, p.W, p.H * 0.12f, Scale(k.Wood, 0.75f));
        const float door = p.W * p.Shot.Range(0.3f, 0.45f);
        // The stone surround is 6 s wider than the door on each side and goes first, so that a rim
        // of it stays visible.
        p.C.FillRoundedRect(door - 42 * s, floor - 150 * s, door + 42 * s, floor, 40 * s, Scale(k.Stone, 0.7f));
        p.C.FillShape(
            door - 36 * s, floor - 146 * s, door + 36 * s, floor,
            [&](float x, float y) {
                // The arch springs at 110 s above the floor. Above it the shape is a circle with a
                // radius of 36 s, below it a strip of the same half width, so the two meet without
                // a step and the top lies at 146 s.
                const float top = floor - 110 * s;
                return y < top ? std::hypot(x - door, y - top) - 36 * s : std::fabs(x - door) - 36 * s;
            },
            k.Wood);
        // The joints fall at -20, -4, 12 and 28 s from the door's middle. The arch above the last
        // of them still reaches 110 + 22.6 = 132.6 s, so lines that start at 130 s stay on the
        // door.
        for (float bx = door - 24 * s; bx < door + 30 * s; bx += 16 * s)
            p.C.Line(bx + 4 * s, floor - 130 * s, bx + 4 * s, floor - 4 * s, 1.5f * s, Scale(k.Wood, 0.75f));
        p.C.FillCircle(door + 22 * s, floor - 60 * s, 4 * s, Rgb(0xF2D27A));
        const float window = door + 150 * s;
        p.C.FillRoundedRect(window - 40 * s, floor - 140 * s, window + 40 * s, floor - 70 * s, 6 * s,
                            Scale(k.Wood, 0.8f));
        p.C.FillRoundedRect(window - 34 * s, floor - 134 * s, window + 34 * s, floor - 76 * s, 4 * s, k.Glow);
        p.C.Line(window, floor - 134 * s, window, floor - 76 * s, 3 * s, Scale(k.Wood, 0.8f));
        p.C.Line(window - 34 * s, floor - 105 * s, window + 34 * s, floor - 105 * s, 3 * s, Scale(k.Wood, 0.8f));
        // A window box of leaves right under the frame, which ends at the same 70 s. The smaller
        // unit keeps the leaves in proportion to a box only 18 s high.
        FillMaterial(p, window - 44 * s, floor - 70 * s, window + 44 * s, floor - 52 * s, Material::Leaves, k,
                     s * 0.7f);
        FillMaterial(p, 0, floor, p.W, p.H, Material::Cobbles, k, s);
        const float lamp = door - 80 * s;
        p.C.Glow(lamp, floor - 120 * s, 60 * s, k.Glow, 0.5f);
        p.C.FillRoundedRect(lamp - 8 * s, floor - 132 * s, lamp + 8 * s, floor - 108 * s, 4 * s, k.Glow);
        p.C.FillRect(lamp - 10 * s, floor - 136 * s, lamp + 10 * s, floor - 130 * s, Rgb(0x3A3A44));
        return;
    }
    // Views 0 and 3: the pack's materials on a landscape.
    Backdrop(p, Mix(k.Leaves, k.Stone, 0.5f), k.Grass, view == 0 ? 3 : 2);
    if (view == 0) {
        Terrain land = MakeTerrain(p, p.H * 0.8f, p.Px(14));
        const float x = p.W * p.Shot.Range(0.38f, 0.5f);
        Flatten(land, x - p.Px(90), x + p.Px(90));
        // The lower ground is a darker tone of the pack's own grass, so the land changes along
        // with the pack.
        DrawTerrain(p, land, {k.Grass, Scale(k.Grass, 0.75f)});
        const float g = land.TopAt(x);
        // A path of cobbles from the door to the picture's foot.
        p.C.FillPolygon({{x - p.Px(14), g}, {x + p.Px(14), g}, {x + p.Px(60), p.H}, {x - p.Px(30), p.H}},
                        Scale(k.Dirt, 0.9f));
        for (int i = 0; i < 7; ++i) {
            // t goes from 0 at the door to 1 at the picture's foot. The pair of stones drifts
            // right by 15 units, the middle of a path that ends between -30 and 60, while its
            // stones grow from radii of 6 x 3 to 12 x 6 units, which gives the depth.
            const float t = static_cast<float>(i) / 6, py = g + (p.H - g) * t, px = x + p.Px(15) * t;
            p.C.FillEllipse(px - p.Px(6 + 14 * t), py, p.Px(6 + 6 * t), p.Px(3 + 3 * t), k.Stone);
            p.C.FillEllipse(px + p.Px(8 + 14 * t), py + p.Px(3), p.Px(6 + 6 * t), p.Px(3 + 3 * t),
                            Scale(k.Stone, 0.9f));
        }
        // Painted after the path, whose upper end starts at the cottage's ground line.
        PackCottage(p, x, g, p.U, k);
        for (float tx : {x - p.Px(150), x + p.Px(170)}) PackTree(p, tx, land.TopAt(tx), p.U * 0.95f, k);
        const float pond = p.W - p.Px(60);
        p.C.FillEllipse(pond, p.H * 0.92f, p.Px(70), p.Px(14), k.Water);
        p.C.FillEllipse(pond - p.Px(14), p.H * 0.915f, p.Px(30), p.Px(3), White, 0.4f);
        DrawFlowers(p, land, 14, 30);
        return;
    }
    // View 3: a river between embankments of the pack's stone, a plank bridge over it.
    const float level = p.H * 0.78f;
    // The river is a fixed 150 units wide; the draw moves it as a whole, and walls, bridge and
    // trees are all placed from its two banks.
    const float bank = p.W * p.Shot.Range(0.38f, 0.46f), far = bank + p.Px(150);
    // Grass covers the full width first, then the water is painted into it, the walls cover the
    // water's sides and the bridge crosses over everything. Another order would let the water or
    // grass hide the stone.
    FillMaterial(p, 0, level - p.Px(22), p.W, p.H, Material::Grass, k, p.U * 1.4f);
    FillMaterial(p, bank, level - p.Px(22), far, p.H, Material::Water, k, p.U);
    FillMaterial(p, bank - p.Px(28), level - p.Px(26), bank, p.H, Material::Bricks, k, p.U * 0.8f);
    FillMaterial(p, far, level - p.Px(26), far + p.Px(28), p.H, Material::Bricks, k, p.U * 0.8f);
    FillMaterial(p, bank - p.Px(34), level - p.Px(44), far + p.Px(34), level - p.Px(30), Material::Planks, k,
                 p.U * 0.7f);
    // Starts 30 units before the bank and steps by 38, which gives six posts, the last 10 units
    // past the far bank. Their feet reach 4 units into the deck and their tops meet the rail
    // painted next.
    for (float post = bank - p.Px(30); post <= far + p.Px(32); post += p.Px(38)) {
        p.C.FillRoundedRect(post - p.Px(3), level - p.Px(70), post + p.Px(3), level - p.Px(40), p.Px(2),
                            Scale(k.Wood, 0.8f));
    }
    p.C.FillRect(bank - p.Px(34), level - p.Px(70), far + p.Px(34), level - p.Px(65), Scale(k.Wood, 0.9f));
    // The inner two trees stand 90 and 80 units away from the river, beyond the walls of 28 units
    // and the ends of the bridge. All stand on the grass's upper edge.
    for (float tx : {p.Px(60), bank - p.Px(90), far + p.Px(80), p.W - p.Px(40)})
        PackTree(p, tx, level - p.Px(22), p.U * p.Shot.Range(0.8f, 1.1f), k);
}

// The dark motifs set the night directly and take no draw for it, unlike the others. Crawlers and
// giants paint a whole scene of their own and return; the rest share the backdrop and meadow,
// where ghosts and spirits return early and the animals come last.
void Creatures(Painter& p, std::string_view motif) {
    const bool dark = motif == "spirits" || motif == "ghosts" || motif == "crawlers" || motif == "giants";
    if (dark)
        p.Time = Light::Night;
    else
        ChooseLight(p, 0.7f, 0.2f, 0.1f);
    if (motif == "crawlers") {
        p.C.VerticalGradient(0, p.H, Rgb(0x2A2434), Rgb(0x4A4058));
        DrawRidge(p, p.H * 0.7f, p.Px(70), Rgb(0x3A3446));
        // The cave's ceiling hangs down to a rolling edge.
        const Terrain ceiling = MakeTerrain(p, p.H * 0.12f, p.Px(20));
        // The function is negative above the ceiling's outline, so the rock fills from the top
        // down to it. The box reaches 22 units below the base while the outline varies by up to
        // 20, so the hanging parts are not cut off.
        p.C.FillShape(
            0, 0, p.W, p.H * 0.12f + p.Px(22), [&](float x, float y) { return y - ceiling.TopAt(x); }, Rgb(0x1E1A26));
        Terrain floor = MakeTerrain(p, p.H * 0.84f, p.Px(14));
        DrawTerrain(p, floor, GroundLook{Rgb(0x6A6276), Rgb(0x2E2838)});
        for (int crystal = 0; crystal < 6; ++crystal) {
            float x = p.Shot.Range(0, p.W), g = floor.TopAt(x);
            // The colour comes from Style and the place from Shot, so the caves of one add-on show
            // the same kinds of crystal in different spots.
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
        p.C.FillRect(0, p.H * 0.7f, p.W, p.H, Rgb(0x4A6A50));
        p.C.FillCircle(p.W * 0.8f, p.H * 0.2f, p.Px(22), Rgb(0xE8F0C8), 0.8f);
        DrawRidge(p, p.H * 0.66f, p.Px(40), Rgb(0x2E4A3A));
        Terrain land = MakeTerrain(p, p.H * 0.84f, p.Px(10));
        DrawTerrain(p, land, GroundLook{Rgb(0x4A6A3A), Rgb(0x263A22)});
        // The water level lies 4% of the height below the ground's base, so the swamp covers the
        // foot of the land and leaves its upper edge dry.
        DrawWater(p, p.H * 0.88f, 0, p.W, Rgb(0x4E6A3A), Rgb(0x22301E), 0.8f);
        const float x = p.W * p.Shot.Range(0.4f, 0.6f);
        // Stands 14 units below the ground line, as if sunk into the mud, and is painted after the
        // water, which would otherwise tint its legs. With the creature's 150 units it comes to
        // about 232.
        DrawGiant(p, x, land.TopAt(x) + p.Px(14), 1.55f, Rgb(0x6A8A4A), Rgb(0x3E5A2E));
        for (float tx : {p.Px(50), p.W - p.Px(60)}) {
            float g = land.TopAt(tx);
            p.C.Line(tx, g, tx, g - p.Px(110), p.Px(8), Rgb(0x3A2E24));
            p.C.Line(tx, g - p.Px(70), tx + p.Px(30), g - p.Px(96), p.Px(5), Rgb(0x3A2E24));
            p.C.Line(tx, g - p.Px(50), tx - p.Px(26), g - p.Px(70), p.Px(5), Rgb(0x3A2E24));
        }
        return;
    }
    Backdrop(p, Rgb(0x6E9F6A), Rgb(0x5E9F4E), dark ? 0 : 2);
    Terrain land = MakeTerrain(p, p.H * 0.82f, p.Px(14));
    const float centre = p.W * 0.5f;
    // Here the house needs a level pad before the ground is painted; the other motifs that reach
    // this point place their props at separate heights.
    if (motif == "ghosts") Flatten(land, centre - p.Px(60), centre + p.Px(60));
    DrawTerrain(p, land, AtNight(p, Meadow));
    if (motif == "ghosts") {
        DrawHouse(p, centre, land.TopAt(centre), 1.5f, Rgb(0x4A4458), Rgb(0x2A2434));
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
            // The halo reaches four times the spirit's radius and lies under the body. Body and
            // eyes follow, so they stay crisp.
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
    // `kinds` and `coats` run in parallel and are read with the same index below, so each branch
    // must give both the same length.
    std::vector<Beast> kinds;
    std::vector<Color> coats;
    // The last branch serves dogs and whatever is not tested. For dragons the two coats come from
    // Style in the order written, since a braced list is evaluated from left to right.
    if (motif == "cats")
        kinds = {Beast::Cat, Beast::Cat, Beast::Cat}, coats = {Rgb(0xE8A050), Rgb(0x8A8A92), Rgb(0x2E2E34)};
    else if (motif == "dragons")
        kinds = {Beast::Dragon, Beast::Dragon},
        coats = {Hsv(p.Style.Range(0, 360), 0.55f, 0.7f), Hsv(p.Style.Range(0, 360), 0.5f, 0.8f)};
    else if (motif == "farm")
        kinds = {Beast::Cow, Beast::Sheep, Beast::Pig}, coats = {Rgb(0xF2EEE4), Rgb(0xF4F1EA), Rgb(0xF2A8B0)};
    else
        kinds = {Beast::Dog, Beast::Dog, Beast::Dog}, coats = {Rgb(0xC8904A), Rgb(0xF2EEE4), Rgb(0x5A3A22)};
    // The number of places is taken from the list of kinds, so adding an animal above needs no
    // change here.
    std::vector<float> xs = Spread(p, static_cast<int>(kinds.size()), p.Px(80));
    for (std::size_t i = 0; i < kinds.size(); ++i)
        DrawAnimal(p, xs[i], land.TopAt(xs[i]),
                   kinds[i] == Beast::Dragon ? 2.2f : (kinds[i] == Beast::Cat ? 2.1f : 1.8f), kinds[i], coats[i],
                   p.Shot.Chance(0.5f));
    DrawFlowers(p, land, 14, p.Style.Range(0, 360));
}

// A circuit board seen from above: traces turning at right angles between pads, chips, lit
// lamps and a battery.
void Circuits(Painter& p, std::string_view) {
    const Color board = Pick(p.Style, {0x1F6B4A, 0x1E5A7A, 0x2A3F6B}), copper = Rgb(0xE8B04A);
    p.C.VerticalGradient(0, p.H, Scale(board, 1.15f), Scale(board, 0.7f));
    // Starts are rounded to this grid and steps are whole multiples of it, so separate traces run
    // in the same lanes.
    const float g = p.Px(30);  // the grid the traces follow
    // Traces: from a pad, a few steps right or down, ending in another pad.
    for (int trace = 0; trace < static_cast<int>(18 * p.W / p.H); ++trace) {
        // Rounds to the nearest crossing: with a grid of 30 pixels, 100 becomes 90 and 110 becomes
        // 120.
        float x = std::round(p.Shot.Range(0, p.W) / g) * g, y = std::round(p.Shot.Range(0, p.H) / g) * g;
        p.C.FillCircle(x, y, p.Px(6), copper);
        p.C.FillCircle(x, y, p.Px(2.5f), Scale(board, 0.6f));
        for (int step = p.Shot.Int(2, 4); step > 0; --step) {
            // Moves go right or down and not back, so a trace cannot run over itself. It may leave
            // the picture at the right or at the foot.
            const bool across = p.Shot.Chance(0.5f);
            const float length = g * static_cast<float>(p.Shot.Int(1, 3));
            const float nx = across ? x + length : x, ny = across ? y : y + length;
            p.C.Line(x, y, nx, ny, p.Px(3.5f), copper, 0.85f);
            x = nx, y = ny;
        }
        p.C.FillCircle(x, y, p.Px(6), copper);
    }
    // Chips with pins on two sides.
    for (int chip = 0; chip < 3; ++chip) {
        // The three chips sit around 0.2, 0.5 and 0.8 of the width and move by up to one grid
        // cell, while their height is free within the middle of the board.
        const float cx = p.W * (0.2f + 0.3f * static_cast<float>(chip)) + p.Shot.Range(-1, 1) * g,
                    cy = p.H * p.Shot.Range(0.3f, 0.7f), hw = p.Px(p.Shot.Range(34, 50)), hh = p.Px(26);
        // One long bar makes a pin above and a pin below: it reaches 9 units past the chip at both
        // ends, and the shadow and body painted next cover its middle.
        for (float px = cx - hw + p.Px(8); px < cx + hw - p.Px(4); px += p.Px(12)) {
            p.C.FillRoundedRect(px - p.Px(3), cy - hh - p.Px(9), px + p.Px(3), cy + hh + p.Px(9), p.Px(2),
                                Rgb(0xC8CCD4));
        }
        p.C.FillRoundedRect(cx - hw + p.Px(3), cy - hh + p.Px(4), cx + hw + p.Px(3), cy + hh + p.Px(4), p.Px(6),
                            Rgb(0x000000), 0.3f);
        p.C.FillRoundedRect(cx - hw, cy - hh, cx + hw, cy + hh, p.Px(6), Rgb(0x24262E));
        p.C.FillCircle(cx - hw + p.Px(9), cy - hh + p.Px(9), p.Px(3), Rgb(0x4A4E58));
    }
    // Lamps that light up, and a battery.
    for (int lamp = 0; lamp < 4; ++lamp) {
        const float lx = p.Shot.Range(0.08f, 0.92f) * p.W, ly = p.Shot.Range(0.12f, 0.88f) * p.H;
        const Color light = Hsv(p.Shot.Range(0, 360), 0.6f, 1.0f);
        p.C.Glow(lx, ly, p.Px(40), light, 0.7f);
        p.C.FillCircle(lx, ly, p.Px(10), Mix(light, White, 0.4f));
    }
    const float bx = p.W * p.Shot.Range(0.65f, 0.8f), by = p.H * 0.8f;
    p.C.FillRoundedRect(bx - p.Px(44), by - p.Px(20), bx + p.Px(44), by + p.Px(20), p.Px(8), Rgb(0x3A78D0));
    // The yellow end is laid over the blue body and shares its left edge and corner radius, so the
    // two read as one battery.
    p.C.FillRoundedRect(bx - p.Px(44), by - p.Px(20), bx - p.Px(10), by + p.Px(20), p.Px(8), Rgb(0xF2C14E));
    p.C.FillRoundedRect(bx + p.Px(44), by - p.Px(8), bx + p.Px(52), by + p.Px(8), p.Px(3), Rgb(0xC8CCD4));
}

void Room(Painter& p, std::string_view motif) {
    const float hue = p.Style.Range(0, 360);
    const float floorY = p.H * 0.74f;
    // The bedroom gets a deeper and darker wall than the other rooms; the hue is a Style draw, so
    // the pictures of an add-on agree on it.
    const Color wall = Hsv(hue, motif == "bedroom" ? 0.35f : 0.18f, motif == "bedroom" ? 0.7f : 0.92f);
    p.C.FillRect(0, 0, p.W, floorY, wall);
    for (float x = 0; x < p.W; x += p.Px(28)) p.C.FillRect(x, 0, x + p.Px(14), floorY, Scale(wall, 0.96f));
    const Color wood = motif == "bedroom" ? Rgb(0x6B3A2A) : Rgb(0xB88A5A);
    p.C.FillRect(0, floorY, p.W, p.H, wood);
    for (float y = floorY + p.Px(14); y < p.H; y += p.Px(14))
        p.C.FillRect(0, y, p.W, y + p.Px(1.2f), Scale(wood, 0.85f));
    for (float x = p.Px(p.Shot.Range(0, 60)); x < p.W; x += p.Px(90))
        p.C.FillRect(x, floorY, x + p.Px(1.2f), p.H, Scale(wood, 0.88f));
    p.C.FillRect(0, floorY - p.Px(8), p.W, floorY, Scale(wall, 0.75f));
    // A window with the sky behind it.
    const float wx = p.W * p.Shot.Range(0.15f, 0.3f), wy = p.H * 0.14f, ww = p.Px(110), wh = p.Px(120);
    p.C.FillRect(wx - p.Px(6), wy - p.Px(6), wx + ww + p.Px(6), wy + wh + p.Px(6), Rgb(0xF4F1EA));
    // VerticalGradient takes no left or right limit and fills whole rows of the picture, so the
    // wall on both sides of the window has to be painted again afterwards.
    p.C.VerticalGradient(wy, wy + wh, Rgb(0x6FB0E8), Rgb(0xD4ECF7));
    p.C.FillRect(0, wy, wx, wy + wh, wall);
    p.C.FillRect(wx + ww, wy, p.W, wy + wh, wall);
    // Puts the wall's stripes back on the left in their old places, cutting the last one at the
    // window so that it does not cover the sky.
    for (float x = 0; x < wx; x += p.Px(28))
        p.C.FillRect(x, wy, std::min(x + p.Px(14), wx), wy + wh, Scale(wall, 0.96f));
    // Starts at the first multiple of 28 units at or after the window's right side, so the stripes
    // continue the wall's pattern. With that side at 238 and one pixel per unit, 238 / 28 is
    // rounded up to 9 and the first stripe is at 252.
    for (float x = std::ceil((wx + ww) / p.Px(28)) * p.Px(28); x < p.W; x += p.Px(28))
        p.C.FillRect(x, wy, x + p.Px(14), wy + wh, Scale(wall, 0.96f));
    p.C.FillRect(wx + ww / 2 - p.Px(3), wy, wx + ww / 2 + p.Px(3), wy + wh, Rgb(0xF4F1EA));
    p.C.FillRect(wx, wy + wh / 2 - p.Px(3), wx + ww, wy + wh / 2 + p.Px(3), Rgb(0xF4F1EA));
    // Furniture takes a hue 160 degrees from the wall's, nearly opposite, so that it stands out.
    const Color accent = Hsv(hue + 160, 0.5f, 0.8f);
    if (motif == "kitchen") {
        const float top = floorY - p.Px(86);
        p.C.FillRect(p.W * 0.4f, top, p.W - p.Px(20), floorY, Rgb(0xF2F0EA));
        p.C.FillRect(p.W * 0.4f - p.Px(6), top - p.Px(8), p.W - p.Px(14), top, Rgb(0x6B6F78));
        for (float x = p.W * 0.4f; x < p.W - p.Px(30); x += p.Px(60)) {
            p.C.FillRect(x + p.Px(4), top + p.Px(8), x + p.Px(56), floorY - p.Px(6), accent);
            p.C.FillRect(x + p.Px(24), top + p.Px(20), x + p.Px(36), top + p.Px(24), Rgb(0xD8D8D8));
        }
        // The pots stand on the worktop's upper face, 8 units above `top`, and each has three
        // puffs of steam that grow as they rise.
        for (int pot = 0; pot < 2; ++pot) {
            float px = p.W * 0.5f + pot * p.Px(60);
            p.C.FillRoundedRect(px - p.Px(18), top - p.Px(30), px + p.Px(18), top - p.Px(8), p.Px(4), Rgb(0x3A3A44));
            for (int steam = 0; steam < 3; ++steam)
                p.C.FillCircle(px + p.Px(steam * 4 - 4), top - p.Px(40 + steam * 10), p.Px(5 + steam), White, 0.35f);
        }
        for (int jar = 0; jar < 5; ++jar) {
            float jx = p.W * 0.45f + jar * p.Px(32), jy = p.H * 0.3f;
            p.C.FillRoundedRect(jx, jy - p.Px(26), jx + p.Px(20), jy, p.Px(3), Hsv(hue + jar * 50, 0.45f, 0.9f));
        }
        // The jars end at the same 0.3 of the height where this board starts, so they stand on it.
        // It runs 12 units past the last jar.
        p.C.FillRect(p.W * 0.43f, p.H * 0.3f, p.W * 0.45f + 5 * p.Px(32), p.H * 0.3f + p.Px(6), Rgb(0x8A6A3E));
    } else if (motif == "bedroom") {
        const float bx = p.W * 0.62f;
        p.C.FillRect(bx - p.Px(120), floorY - p.Px(200), bx - p.Px(112), floorY, Rgb(0xC8A050));
        p.C.FillRect(bx + p.Px(112), floorY - p.Px(200), bx + p.Px(120), floorY, Rgb(0xC8A050));
        p.C.FillRect(bx - p.Px(124), floorY - p.Px(206), bx + p.Px(124), floorY - p.Px(194), Rgb(0xC8A050));
        p.C.FillPolygon({{bx - p.Px(112), floorY - p.Px(194)},
                         {bx - p.Px(60), floorY - p.Px(194)},
                         {bx - p.Px(100), floorY - p.Px(60)}},
                        accent, 0.9f);
        p.C.FillPolygon({{bx + p.Px(112), floorY - p.Px(194)},
                         {bx + p.Px(60), floorY - p.Px(194)},
                         {bx + p.Px(100), floorY - p.Px(60)}},
                        accent, 0.9f);
        p.C.FillRect(bx - p.Px(110), floorY - p.Px(60), bx + p.Px(110), floorY - p.Px(20), Rgb(0xF4F1EA));
        p.C.FillRect(bx - p.Px(110), floorY - p.Px(44), bx + p.Px(110), floorY - p.Px(12), Scale(accent, 0.85f));
        p.C.FillRoundedRect(bx - p.Px(100), floorY - p.Px(80), bx - p.Px(40), floorY - p.Px(56), p.Px(8), White);
        p.C.FillRoundedRect(bx + p.Px(40), floorY - p.Px(80), bx + p.Px(100), floorY - p.Px(56), p.Px(8), White);
        p.C.Glow(p.W * 0.35f, p.H * 0.1f, p.Px(80), Rgb(0xFFE6A0), 0.6f);
        // The middle bulb hangs lowest. The factor of -3 per step lifts the outer ones, by 3 and
        // then 6 units, since a smaller y is higher.
        for (int c = 0; c < 5; ++c)
            p.C.FillCircle(p.W * 0.35f + (c - 2) * p.Px(14), p.H * 0.1f + std::abs(c - 2) * p.Px(-3), p.Px(4),
                           Rgb(0xFFE6A0));
    } else {
        const float sx = p.W * 0.62f;
        p.C.FillEllipse(sx, floorY + p.Px(40), p.Px(170), p.Px(22), Scale(accent, 1.2f), 0.8f);
        // The back reaches 20 units down behind the seat, which is painted over it, and the
        // cushions go on top of both, so the order builds the sofa from back to front.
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
        // Books are 11 units wide at a spacing of 13, thirteen in all. They share the shelf as
        // their foot and differ in height, and the last one ends at 83 units, inside the shelf's
        // 90.
        for (float bxk = sx - p.Px(84); bxk < sx + p.Px(80); bxk += p.Px(13))
            p.C.FillRect(bxk, shelfY - p.Px(p.Shot.Range(26, 38)), bxk + p.Px(11), shelfY,
                         Hsv(hue + p.Shot.Range(0, 360), 0.45f, 0.8f));
    }
    // A plant and a lamp.
    const float plant = p.Px(40);
    p.C.FillRect(plant - p.Px(16), floorY - p.Px(30), plant + p.Px(16), floorY, Rgb(0xC8643A));
    // Five leaves fan out 9 units apart. The second and fourth sit 12 units higher than the
    // others, so the plant does not end in a straight line.
    for (int leaf = 0; leaf < 5; ++leaf)
        p.C.FillEllipse(plant + (leaf - 2) * p.Px(9), floorY - p.Px(46 + (leaf % 2) * 12), p.Px(8), p.Px(18),
                        Rgb(0x3E8F4A));
    if (motif == "living") {
        const float lamp = p.W - p.Px(46);
        p.C.Line(lamp, floorY, lamp, floorY - p.Px(150), p.Px(4), Rgb(0x3A3A44));
        // The glow goes down before the shade, so the shade is not washed out by it.
        p.C.Glow(lamp, floorY - p.Px(150), p.Px(70), Rgb(0xFFE6A0), 0.5f);
        p.C.FillPolygon({{lamp - p.Px(22), floorY - p.Px(140)},
                         {lamp + p.Px(22), floorY - p.Px(140)},
                         {lamp + p.Px(12), floorY - p.Px(172)},
                         {lamp - p.Px(12), floorY - p.Px(172)}},
                        Rgb(0xF2E6C8));
    }
}

// Balloons, boats and the train paint their scenes and return. Cars, and whatever is not tested,
// use the road at the end; the train shares its backdrop, land and road height with them.
void Vehicles(Painter& p, std::string_view motif) {
    ChooseLight(p, 0.65f, 0.25f, 0.1f);
    const float hue = p.Style.Range(0, 360);
    if (motif == "balloons") {
        const float horizon = p.H * 0.8f;
        DrawSky(p, horizon, 3);
        DrawRidge(p, p.H * 0.86f, p.Px(30), Mix(LookOf(p.Time).Horizon, Rgb(0x5E9F4E), 0.75f));
        for (int i = 0; i < 4; ++i) {
            float x = (i + p.Shot.Range(0.2f, 0.8f)) * p.W / 4, y = p.H * p.Shot.Range(0.25f, 0.6f),
                  r = p.Px(p.Shot.Range(28, 46));
            Color a = Hsv(hue + i * 70, 0.65f, 0.95f), b = Hsv(hue + i * 70 + 40, 0.35f, 1.0f);
            p.C.FillEllipse(x, y, r, r * 1.15f, a);
            for (float stripe : {-0.5f, 0.5f})
                p.C.FillShape(
                    x - r, y - r * 1.2f, x + r, y + r * 1.2f,
                    [&](float px, float py) {
                        float dx = (px - x) / r, dy = (py - y) / (r * 1.15f);
                        // The stripe is the part of a vertical strip that lies on the balloon: the
                        // max with the ellipse cuts it at the outline. The strips are centred at
                        // 0.275 r to either side of the middle and are 0.28 r wide.
                        return std::max((std::sqrt(dx * dx + dy * dy) - 1) * r,
                                        std::fabs(px - (x + stripe * r * 0.55f)) - r * 0.14f);
                    },
                    b);
            // The ropes end at 1.55 r below the centre, where the basket begins.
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
        // The cliff keeps the right 110 units of the picture; the boats are spread over what is
        // left of it.
        const float cliff = p.W - p.Px(110);
        p.C.FillPolygon({{cliff, level + p.Px(10)},
                         {cliff + p.Px(30), level - p.Px(60)},
                         {p.W + p.Px(10), level - p.Px(70)},
                         {p.W + p.Px(10), level + p.Px(10)}},
                        Rgb(0x7A7068));
        p.C.FillRect(cliff + p.Px(50), level - p.Px(170), cliff + p.Px(80), level - p.Px(66), White);
        // Three red bands, 12 units high and 30 apart, on a tower that reaches from 66 to 170
        // units above the water: the first covers 138 to 150, the last 78 to 90.
        for (int band = 0; band < 3; ++band)
            p.C.FillRect(cliff + p.Px(50), level - p.Px(150 - band * 30), cliff + p.Px(80),
                         level - p.Px(138 - band * 30), Rgb(0xD9423A));
        p.C.FillRect(cliff + p.Px(46), level - p.Px(186), cliff + p.Px(84), level - p.Px(170), Rgb(0x3A3A44));
        p.C.Glow(cliff + p.Px(65), level - p.Px(180), p.Px(40), Rgb(0xFFE08A), 0.6f);
        for (int i = 0; i < 3; ++i) {
            // One boat for each third of the water left of the cliff. Each further boat lies 18
            // units lower and is larger, 0.7, 0.9, then 1.1, so it looks nearer, and the loop
            // paints the far ones first.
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
    // An amplitude of 0 gives level land, because road and rails run straight across the picture
    // at one height.
    Terrain land = MakeTerrain(p, p.H * 0.78f, 0);
    DrawTerrain(p, land, AtNight(p, Meadow));
    const float road = p.H * 0.84f;
    if (motif == "train") {
        p.C.FillRect(0, road - p.Px(4), p.W, road + p.Px(10), Rgb(0x8A7A6A));
        for (float x = 0; x < p.W; x += p.Px(18))
            p.C.FillRect(x, road - p.Px(2), x + p.Px(8), road + p.Px(8), Rgb(0x6B4A2A));
        p.C.FillRect(0, road - p.Px(6), p.W, road - p.Px(3), Rgb(0x9AA0A8));
        // `x0` is the right side of the cab. The boiler lies to the right of it and the wagons to
        // the left, so the train travels to the right.
        const float s = p.U, x0 = p.W * p.Shot.Range(0.5f, 0.65f);
        const Color body = Hsv(hue, 0.55f, 0.55f);
        p.C.FillRoundedRect(x0 - 20 * s, road - 64 * s, x0 + 90 * s, road - 22 * s, 18 * s, body);
        p.C.FillRect(x0 - 60 * s, road - 96 * s, x0, road - 22 * s, Scale(body, 0.85f));
        p.C.FillRect(x0 - 66 * s, road - 102 * s, x0 + 6 * s, road - 94 * s, Rgb(0x2A2A2E));
        p.C.FillRect(x0 - 50 * s, road - 86 * s, x0 - 12 * s, road - 64 * s, Rgb(0xFFE08A));
        p.C.FillRect(x0 + 50 * s, road - 92 * s, x0 + 66 * s, road - 62 * s, Rgb(0x2A2A2E));
        p.C.FillRect(x0 + 84 * s, road - 40 * s, x0 + 100 * s, road - 22 * s, Rgb(0xC8A050));
        // Each puff is further left, higher and larger than the one before, with radii from 9 to
        // 21 s, so the smoke trails behind the engine.
        for (int puff = 0; puff < 5; ++puff)
            p.C.FillCircle(x0 + 58 * s - puff * 26 * s, road - 104 * s - puff * 12 * s, (9 + puff * 3) * s, White,
                           0.6f);
        for (float wx : {x0 - 40.0f * s, x0 + 10 * s, x0 + 60 * s}) {
            p.C.FillCircle(wx, road - 16 * s, 14 * s, Rgb(0x2A2A2E));
            p.C.FillCircle(wx, road - 16 * s, 5 * s, Rgb(0xC8A050));
        }
        for (int wagon = 1; wagon <= 2; ++wagon) {
            // Wagons are 110 s long at a spacing of 120. The first covers x0 - 180 s to x0 - 70 s,
            // which leaves a gap of 10 s to the cab; the second may run out of the picture at the
            // left.
            float wx = x0 - 60 * s - wagon * 120 * s;
            p.C.FillRect(wx, road - 70 * s, wx + 110 * s, road - 22 * s, Hsv(hue + 30 * wagon, 0.4f, 0.75f));
            for (float win = wx + 10 * s; win < wx + 100 * s; win += 26 * s)
                p.C.FillRect(win, road - 62 * s, win + 18 * s, road - 46 * s, Rgb(0xFFE08A));
            p.C.FillCircle(wx + 20 * s, road - 16 * s, 11 * s, Rgb(0x2A2A2E));
            p.C.FillCircle(wx + 90 * s, road - 16 * s, 11 * s, Rgb(0x2A2A2E));
        }
        return;
    }
    p.C.FillRect(0, road - p.Px(20), p.W, p.H, Rgb(0x4A4D55));
    p.C.FillRect(0, road - p.Px(22), p.W, road - p.Px(18), Rgb(0xD8D8D0));
    for (float x = p.Px(p.Shot.Range(0, 40)); x < p.W; x += p.Px(60))
        p.C.FillRect(x, road + p.Px(14), x + p.Px(30), road + p.Px(18), Rgb(0xF2E6A0));
    for (int i = 0; i < 2; ++i) {
        // The first car is larger and stands 30 units lower on the road, so it appears nearer; the
        // second keeps to the right part of the picture.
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
        // Speed lines behind the car's left end, so it drives to the right. Going down, each line
        // is 8 s lower and 8 s further back.
        for (int line = 0; line < 3; ++line)
            p.C.Line(x - 80 * s - line * 8 * s, base - (30 - line * 8) * s, x - 110 * s - line * 8 * s,
                     base - (30 - line * 8) * s, 2 * s, White, 0.6f);
    }
}

using FamilyPainter = void (*)(Painter&, std::string_view);

// Ties a family's name and motifs to the function that paints it, so that what is offered to
// callers and what can be painted come from one row.
struct FamilyEntry {
    ThemeFamily Family;
    FamilyPainter Paint;
};

// The table is built on the first call and kept, so references and views into it stay valid. A new
// family needs a row here and nothing else for ThemeFamilies and ThemeProblem to know it. The
// motif list must not be empty, since its first entry is the default. Painters compare motifs as
// text, so renaming one here also means changing the comparison in its painter.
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
        {{"circuits", {"board"}}, Circuits},
        {{"vehicles", {"cars", "train", "balloons", "boats"}}, Vehicles},
    };
    return entries;
}

// The painter and motif of `theme`; assumes ThemeProblem(theme) is empty.
std::pair<FamilyPainter, std::string_view> Resolve(std::string_view theme) {
    // "winter:fortress" splits at index 6 into "winter" and "fortress". Without a colon, find
    // gives npos, substr then takes the whole string as the family, and the first motif listed is
    // used, here "cabin". The motif is not checked.
    std::size_t colon = theme.find(':');
    std::string_view family = theme.substr(0, colon);
    for (const FamilyEntry& entry : Entries())
        if (entry.Family.Name == family)
            return {entry.Paint,
                    colon == std::string_view::npos ? entry.Family.Motifs.front() : theme.substr(colon + 1)};
    // Reached for a family that is not in the table, so a theme that skipped ThemeProblem paints a
    // village instead of failing.
    return {Village, "cottages"};
}

// The Painter keeps a reference to the local canvas, and the motif may be a view into the
// request's theme, so neither may be kept beyond this call. View has to be set before painting
// because Textures chooses its composition by it.
Canvas Paint(const PictureRequest& request, int width, int height) {
    Canvas canvas(width, height);
    Painter painter(canvas, request.StyleSeed, request.ShotSeed);
    painter.View = request.View;
    auto [paint, motif] = Resolve(request.Theme);
    paint(painter, motif);
    return canvas;
}

}  // namespace

// Copies the public half of the table once, leaving out the painting functions, and returns the
// same list on later calls.
const std::vector<ThemeFamily>& ThemeFamilies() {
    static const std::vector<ThemeFamily> families = [] {
        std::vector<ThemeFamily> list;
        for (const FamilyEntry& entry : Entries()) list.push_back(entry.Family);
        return list;
    }();
    return families;
}

// Returns an empty string for a theme that can be painted, otherwise a message for the user. A
// known family without a colon is fine, while "castle:" is refused because its motif is empty.
// "castle:tower" gives: the theme "castle" has no motif "tower" (it has keep, citadel).
std::string ThemeProblem(std::string_view theme) {
    std::size_t colon = theme.find(':');
    std::string_view family = theme.substr(0, colon);
    for (const ThemeFamily& known : ThemeFamilies()) {
        if (known.Name != family) continue;
        if (colon == std::string_view::npos) return {};
        std::string_view motif = theme.substr(colon + 1);
        std::string motifs;
        for (std::string_view m : known.Motifs) {
            if (m == motif) return {};
            // The view has to become a std::string first: a character pointer and a string_view
            // cannot be joined with +.
            motifs += (motifs.empty() ? "" : ", ") + std::string(m);
        }
        return "the theme \"" + std::string(family) + "\" has no motif \"" + std::string(motif) + "\" (it has " +
               motifs + ")";
    }
    // Reached when no family matched, so the message lists the known ones and says nothing about
    // the motif.
    std::string families;
    for (const ThemeFamily& known : ThemeFamilies())
        families += (families.empty() ? "" : ", ") + std::string(known.Name);
    return "unknown theme \"" + std::string(family) + "\" (expected one of " + families + ")";
}

// Returns the scene as painted, without the vignette that the two square pictures get.
Canvas PaintScreenshot(const PictureRequest& request, int width, int height) { return Paint(request, width, height); }

// Square, with the edges treated after the scene is complete, because the vignette has to act on
// the finished pixels. The view is taken from the request, so the caller sets it to -1 to get the
// composition meant for a card.
Canvas PaintCategoryPicture(const PictureRequest& request, int size) {
    Canvas canvas = Paint(request, size, size);
    canvas.Vignette(0.35f);
    return canvas;
}

// The card picture is the scene alone: the add-on's name sits beside it on the card, so letters
// stamped on the picture would only repeat it and read as a placeholder.
Canvas PaintPreview(const PictureRequest& request, int size) {
    // Follows the same path as the category picture, with a vignette of 0.25 instead of 0.35.
    Canvas canvas = Paint(request, size, size);
    canvas.Vignette(0.25f);
    return canvas;
}

}  // namespace art

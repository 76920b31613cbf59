#pragma once
// The pieces scenes are assembled from: skies, rolling land, water, and the props that stand
// on it. Sizes are given in scene units: one unit is 1/360 of the picture's height, so a
// scene reads the same in a 640 x 360 screenshot and a 256 x 256 card. Positions are pixels.

#include <string>
#include <vector>

#include "Canvas.h"
#include "Random.h"

namespace art::kit {

enum class Light { Day, Sunset, Dawn, Night };

struct SkyLook {
    Color Top;
    Color Horizon;
    Color Sun;
    bool IsNight = false;
};

SkyLook LookOf(Light light);

// The state of one picture being painted.
struct Painter {
    Painter(Canvas& canvas, std::uint64_t styleSeed, std::uint64_t shotSeed);

    Canvas& C;
    Random Style;  // draws that must agree across the pictures of one add-on
    Random Shot;   // draws of this picture's composition
    float W;       // pixels
    float H;
    float U;  // pixels per scene unit
    Light Time = Light::Day;
    int View = -1;  // which screenshot of the add-on this is, from 0; -1 for a card picture

    float Px(float units) const { return units * U; }
    // Snaps to whole pixels, so that neighbouring shapes meet without a seam.
    static float Snap(float pixels);
};

// ---- sky ---------------------------------------------------------------------------------

// Gradient to `horizon` (pixels), then the horizon colour; sun or moon and stars; clouds.
void DrawSky(Painter& p, float horizon, int clouds = 3);
// A soft cloud of overlapping puffs, about 4.4 x `size` units wide, its flat base at `y`.
void DrawCloud(Painter& p, float x, float y, float size, Color color, float opacity = 1);
void DrawStars(Painter& p, int count, float bottom);

// ---- land --------------------------------------------------------------------------------

// A far range of soft hills filling everything below its outline, which rises up to
// `amplitude` pixels above `base`.
void DrawRidge(Painter& p, float base, float amplitude, Color color);

// The outline of the ground: its height sampled every `Step` pixels, read between the samples
// by straight interpolation, so the land rolls without steps.
struct Terrain {
    float Step = 2;          // pixels between samples
    std::vector<float> Top;  // per sample: y of the ground, pixels
    float TopAt(float x) const;
    // Sets every sample's height to `shape(x, height)`.
    template <typename Shape>
    void Reshape(Shape shape) {
        for (std::size_t i = 0; i < Top.size(); ++i) Top[i] = shape(static_cast<float>(i) * Step, Top[i]);
    }
};

// Gentle hills around `base` (pixels) varying by up to `amplitude` pixels.
Terrain MakeTerrain(Painter& p, float base, float amplitude);
// Levels the ground under [x0, x1] to its height in the middle, for a building, and eases the
// hills on both sides into the level ground.
void Flatten(Terrain& terrain, float x0, float x1);

struct GroundLook {
    Color Top;   // the surface along the outline: grass, snow, sand
    Color Body;  // what the ground turns to towards the picture's foot, nearer the viewer
};

void DrawTerrain(Painter& p, const Terrain& terrain, const GroundLook& look);
// Water from `level` down, over the columns [x0, x1): to the picture's foot, or with `bed` down
// to that ground only.
void DrawWater(Painter& p, float level, float x0, float x1, Color surface, Color deep, float opacity = 0.88f,
               const Terrain* bed = nullptr);

// ---- props (x is the centre, ground the y they stand on, scale 1 = natural size) ---------

void DrawHouse(Painter& p, float x, float ground, float scale, Color wall, Color roof, bool snowy = false);
void DrawVilla(Painter& p, float x, float ground, float scale, Color accent);
void DrawTree(Painter& p, float x, float ground, float scale, Color leaves);
void DrawPine(Painter& p, float x, float ground, float scale, Color needles, bool snowy);
void DrawPalm(Painter& p, float x, float ground, float scale);
void DrawCactus(Painter& p, float x, float ground, float scale);
void DrawCastle(Painter& p, float x, float ground, float scale, Color stone, Color roof, Color flag);
void DrawFence(Painter& p, float x0, float x1, const Terrain& terrain, Color wood);
void DrawFlowers(Painter& p, const Terrain& terrain, int count, float hue);

struct Outfit {
    Color Skin, Hair, Shirt, Pants, Shoes;
    enum class Head { Hair, Helmet, Visor, Hood, Hat, Robot } HeadKind = Head::Hair;
    Color Extra;  // helmet, hat, visor, belt, band
    enum class Held { None, Sword, Tool, Flag } Holds = Held::None;
};

// A figure of rounded shapes (round head, tapered body, limbs with round ends) about
// `scale` x 124 units tall; `armSwing` in -1..1 tilts its arms and its stride.
void DrawCharacter(Painter& p, float x, float ground, float scale, const Outfit& outfit, float armSwing = 0);

// A hulking, moss-hung swamp creature of round shapes, `scale` x 150 units tall.
void DrawGiant(Painter& p, float x, float ground, float scale, Color hide, Color moss);

// Animals of ellipses and round-ended limbs, seen from the side.
enum class Beast { Dog, Cat, Cow, Sheep, Pig, Dragon, Crawler };
void DrawAnimal(Painter& p, float x, float ground, float scale, Beast kind, Color coat, bool facingLeft);
void DrawGhost(Painter& p, float x, float y, float scale, float opacity);

}  // namespace art::kit

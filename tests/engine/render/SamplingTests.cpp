// Which pictures are blown up with hard pixel edges, and that the back end draws them so.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Nearest needs both sides of the drawn region to be at most 64 texels and both axes to be
// enlarged at least twice. The region counts, not the whole texture: 0.125 of 256 is 32 texels,
// and drawn at 160 that is 5 times. An empty texture falls back to Smooth.
TEST(SamplingTest, SmallPicturesBlownUpTwiceOrMoreKeepTheirPixels) {
    struct Case {
        const char* name;
        int width, height;
        ScreenRect uv, rect;
        Sampling expected;
    };
    const ScreenRect whole{0, 0, 1, 1};
    const Case cases[] = {
        {"16 px icon at 256", 16, 16, whole, {0, 0, 256, 256}, Sampling::Nearest},
        {"64 px at exactly twice", 64, 64, whole, {0, 0, 128, 128}, Sampling::Nearest},
        {"64 px at less than twice", 64, 64, whole, {0, 0, 127, 127}, Sampling::Smooth},
        {"65 px is not small", 65, 65, whole, {0, 0, 520, 520}, Sampling::Smooth},
        {"a long thin picture over 64 on one side", 100, 10, whole, {0, 0, 800, 80}, Sampling::Smooth},
        {"stretched on one axis only", 32, 32, whole, {0, 0, 256, 40}, Sampling::Smooth},
        {"a small region of a large texture", 256, 256, {0, 0, 0.125f, 0.125f}, {0, 0, 160, 160}, Sampling::Nearest},
        {"large picture shrunk", 1920, 1080, whole, {0, 0, 984, 553}, Sampling::Smooth},
        {"empty texture", 0, 0, whole, {0, 0, 100, 100}, Sampling::Smooth},
    };
    for (const Case& c : cases) EXPECT_EQ(SamplingFor(c.width, c.height, c.uv, c.rect), c.expected) << c.name;

    // The list fixes the sampling as each image is added. 8 to 64 is 8 times, while 300 x 200 is
    // doubled but too large.
    DrawList list;
    list.Image(Texture::Solid(8, 8, 0xff0000ff), {0, 0, 64, 64});
    list.Image(Texture::Solid(300, 200, 0xff0000ff), {0, 0, 600, 400});
    EXPECT_EQ(list.Commands()[0].ImageSampling, Sampling::Nearest);
    EXPECT_EQ(list.Commands()[1].ImageSampling, Sampling::Smooth);
}

TEST(SamplingTest, APixelArtCheckerDrawsWithHardEdges) {
    // 2 x 2: red, blue / blue, red, drawn at 200 x 200: every pixel is one of the two colours.
    std::vector<uint8_t> checker{255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255};
    HeadlessRenderer renderer;
    DrawList list;
    list.SetBackground(Color::Black());
    list.Image(std::make_shared<Texture>(2, 2, checker), {0, 0, 200, 200});
    renderer.Render(list);
    int mixed = 0;
    // Steps of 3 sample 67 points on each axis. Smooth sampling would blend from one texel centre
    // to the next, from about 50 to 150, so many of these points would show it.
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 200; x += 3) {
            Color c = renderer.PixelAt(x, y);
            // Exactly one of red and blue must be full. A blend fails both halves, and so does the
            // black background showing through.
            bool pure = (c.R > 0.99f && c.B < 0.01f) || (c.B > 0.99f && c.R < 0.01f);
            if (!pure) ++mixed;
        }
    EXPECT_EQ(mixed, 0) << "no pixel blends the two colours";
}

}  // namespace
}  // namespace engine

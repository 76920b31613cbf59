#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "scene/ProceduralArt.h"
#include "scene/Theme.h"

namespace {

using engine::Color;

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Linear(c.R) + 0.7152f * Linear(c.G) + 0.0722f * Linear(c.B); }
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The mark must stand out from every page colour it is drawn on (the light pages, white cards
// and the green side menu header): in the middle of each side, some pixel near the edge of the
// mark contrasts 3:1 with the colour behind, on every line across that edge.
TEST(EmblemTests, ItsOutlineContrastsWithEveryBackgroundItIsDrawnOn) {
    constexpr int size = 120;
    auto emblem = app::art::BlockEmblem(size);
    ASSERT_TRUE(emblem && emblem->SourceTexture && emblem->SourceTexture->HasPixels());
    const std::vector<uint8_t>& rgba = *emblem->SourceTexture->Pixels();
    ASSERT_EQ(rgba.size(), static_cast<size_t>(size * size * 4));
    for (Color background : {app::theme::Background, app::theme::Surface, app::theme::Primary}) {
        auto over = [&](int x, int y) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * size + static_cast<size_t>(x)) * 4];
            const float a = p[3] / 255.0f;
            return Color{p[0] / 255.0f * a + background.R * (1 - a), p[1] / 255.0f * a + background.G * (1 - a),
                         p[2] / 255.0f * a + background.B * (1 - a), 1};
        };
        const int depth = size * 15 / 100;
        for (int along = size / 3; along < size * 2 / 3; ++along)
            for (int side = 0; side < 4; ++side) {
                float best = 0;
                for (int in = 0; in < depth; ++in) {
                    const int x = side == 0 ? in : side == 1 ? size - 1 - in : along;
                    const int y = side == 2 ? in : side == 3 ? size - 1 - in : along;
                    best = std::max(best, Contrast(over(x, y), background));
                }
                EXPECT_GE(best, 3.0f) << "side " << side << " at " << along << " on " << background.R << ", "
                                      << background.G << ", " << background.B;
                if (best < 3.0f) return;
            }
    }
}

}  // namespace

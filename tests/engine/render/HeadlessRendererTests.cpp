/*
 * Draws hand-built DrawLists with a HeadlessRenderer and checks the result by reading pixels back,
 * by counting those that differ from the background, or through a saved screenshot. The usual path
 * is to fill a list, call Render and compare through helpers that round colours to 8-bit steps.
 * The fixture's renderer has one surface pixel per logical pixel, 1080 x 1920 by default, while
 * the scale tests build their own renderers. A list keeps its commands after Render, so a test
 * that wants a new picture in a used list clears it first.
 */
#include "engine/render/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"
#include "test/engine/render/TexturePixels.h"
#include "test/support/LogCapture.h"
#include "test/support/TempDir.h"

namespace engine {
namespace {

using test::Blue;
using test::Red;
constexpr Color Grey = Color::FromRgba8(40, 40, 40);

// Colours compare in whole 8-bit steps.
std::array<int, 4> Bytes(Color c) {
    // Rounding matters: a channel stored as 40 / 255 may come back as 39.99999 when multiplied by
    // 255, and a plain cast would turn that into 39.
    return {static_cast<int>(std::lround(c.R * 255)), static_cast<int>(std::lround(c.G * 255)),
            static_cast<int>(std::lround(c.B * 255)), static_cast<int>(std::lround(c.A * 255))};
}

// Compares red, green and blue; alpha plays no part. The tolerance is in 8-bit steps per channel,
// and the default of 0 asks for an exact match after rounding.
void ExpectPixel(const HeadlessRenderer& r, int x, int y, Color expected, int tolerance = 0) {
    auto actual = Bytes(r.PixelAt(x, y));
    auto want = Bytes(expected);
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(actual[ch], want[ch], tolerance) << "channel " << ch << " at (" << x << ", " << y << ")";
}

// Pixels inside `area` that differ from `background`.
int CountInked(const HeadlessRenderer& r, ScreenRect area, Color background) {
    // The casts cut the edges down to whole pixels and the far edges are exclusive: an area from x
    // = 200 to 523.7 covers columns 200 to 522. An area without width or height counts 0.
    int count = 0;
    auto bg = Bytes(background);
    for (int y = static_cast<int>(area.Y); y < static_cast<int>(area.Bottom()); ++y)
        for (int x = static_cast<int>(area.X); x < static_cast<int>(area.Right()); ++x) {
            auto p = Bytes(r.PixelAt(x, y));
            // One step in one channel is enough, so the faint pixels of a smoothed glyph edge
            // count as ink too.
            if (p[0] != bg[0] || p[1] != bg[1] || p[2] != bg[2]) ++count;
        }
    return count;
}

// GoogleTest builds a new fixture object for each test, so the list starts empty and the upload
// counts start from zero.
class HeadlessRendererTest : public ::testing::Test {
protected:
    HeadlessRenderer renderer;
    DrawList list;
};

// The rectangle is x, y, width, height, so it covers columns 100 to 399 and rows 200 to 599.
// Pixels on both sides of these limits, compared without tolerance, show that the far edges are
// exclusive and that no edge is blurred.
TEST_F(HeadlessRendererTest, FillsRectanglesOnTheBackground) {
    list.SetBackground(Grey);
    list.Fill({100, 200, 300, 400}, Red);
    renderer.Render(list);
    ExpectPixel(renderer, 100, 200, Red);
    ExpectPixel(renderer, 399, 599, Red);
    ExpectPixel(renderer, 250, 400, Red);
    ExpectPixel(renderer, 99, 200, Grey);
    ExpectPixel(renderer, 400, 599, Grey);
    ExpectPixel(renderer, 250, 600, Grey);
    // The last pixel of the surface: the background reaches the far corner.
    ExpectPixel(renderer, 1079, 1919, Grey);
}

TEST_F(HeadlessRendererTest, TranslucentFillsBlendWithStraightAlpha) {
    struct Case {
        Color under, over;
        Color expected;
    } cases[] = {
        {Color::Black(), Color::White().WithAlpha(0.5f), Color::FromRgba8(128, 128, 128)},
        {Red, Blue.WithAlpha(0.25f), Color::FromRgba8(191, 0, 64)},
        {Red, Blue.WithAlpha(0), Red},
        {Red, Blue, Blue},
    };
    for (const auto& c : cases) {
        list.Clear();
        list.Fill({0, 0, 100, 100}, c.under);
        list.Fill({0, 0, 100, 100}, c.over);
        renderer.Render(list);
        // Half alpha gives 127.5, which may end on either side, so one step of tolerance is
        // allowed.
        ExpectPixel(renderer, 50, 50, c.expected, 1);
    }
}

TEST_F(HeadlessRendererTest, ClipsIntersectAndContentOutsideIsNotDrawn) {
    list.SetBackground(Color::Black());
    list.PushClip({100, 100, 400, 400});
    list.PushClip({300, 300, 400, 400});  // the intersection is (300, 300)..(500, 500)
    list.Fill({0, 0, 1080, 1920}, Red);
    // Brings back the first clip, (100, 100)..(500, 500), which lets the blue square at (120, 120)
    // through.
    list.PopClip();
    list.Fill({0, 1000, 50, 50}, Blue);  // outside the remaining clip: not drawn
    list.Fill({120, 120, 10, 10}, Blue);
    list.PopClip();
    list.Fill({0, 1800, 50, 50}, Blue);  // no clip left
    renderer.Render(list);
    ExpectPixel(renderer, 300, 300, Red);
    ExpectPixel(renderer, 499, 499, Red);
    ExpectPixel(renderer, 299, 400, Color::Black());
    // (500, 400) lies inside the second clip, which reaches x = 700 by itself. Black here shows
    // that the first clip still cuts.
    ExpectPixel(renderer, 500, 400, Color::Black());
    ExpectPixel(renderer, 150, 150, Color::Black());
    ExpectPixel(renderer, 10, 1010, Color::Black());
    ExpectPixel(renderer, 125, 125, Blue);
    ExpectPixel(renderer, 10, 1810, Blue);
}

TEST_F(HeadlessRendererTest, ImagesAreScaledTintedAndCutByUv) {
    // Left half red, right half blue (2 x 1 pixels).
    auto texture = std::make_shared<Texture>(2, 1, std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
    list.SetBackground(Color::Black());
    list.Image(texture, {0, 0, 200, 100});
    // The last argument is x, y, width, height as fractions of the texture, so 0.5 and 0.5 select
    // its second column.
    list.Image(texture, {0, 200, 200, 100}, Color::White(), {0.5f, 0, 0.5f, 1});  // the blue half only
    list.Image(texture, {0, 400, 200, 100}, Color::White().WithAlpha(0.5f));
    list.Image(texture, {0, 600, 200, 100}, Color::FromRgba8(0, 255, 0));  // green tint: red and blue vanish
    renderer.Render(list);
    // Samples are taken near the outer ends, away from the middle, where scaling could mix red and
    // blue.
    ExpectPixel(renderer, 10, 50, Red, 1);
    ExpectPixel(renderer, 190, 50, Blue, 1);
    ExpectPixel(renderer, 10, 250, Blue, 1);
    ExpectPixel(renderer, 190, 250, Blue, 1);
    // Half alpha over black: 255 * 0.5 = 127.5 in the red channel.
    ExpectPixel(renderer, 10, 450, Color::FromRgba8(128, 0, 0), 1);
    ExpectPixel(renderer, 10, 650, Color::Black(), 1);
}

TEST_F(HeadlessRendererTest, ImagesUploadOncePerVersionAndKeepDrawingWhileReleased) {
    test::TempDir dir;
    auto solid = Texture::Solid(4, 4, 0x00ff00ff);
    list.Image(solid, {0, 0, 40, 40});
    renderer.Render(list);
    // Drawing the same, unchanged texture again must reuse the first upload.
    renderer.Render(list);
    EXPECT_EQ(renderer.UploadCount(), 1u);
    EXPECT_EQ(renderer.CachedTextureCount(), 1u);

    // A texture that came from a file can drop its pixels; the upload stays.
    list.Clear();
    // Nothing writes x.png, so once the pixels are released the next render can't get them back
    // from disk and has just the upload to draw from.
    auto texture = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{0, 0, 255, 255}, dir.Path() / "x.png");
    list.Image(texture, {100, 100, 40, 40});
    renderer.Render(list);
    texture->ReleasePixels();
    ASSERT_FALSE(texture->HasPixels());
    renderer.Render(list);
    ExpectPixel(renderer, 110, 110, Blue);
    // One upload for the solid texture and one for this; releasing the pixels must not cause a
    // third.
    EXPECT_EQ(renderer.UploadCount(), 2u);
}

TEST_F(HeadlessRendererTest, TextPutsInkInsideItsBoxOnly) {
    TextSettings settings;
    settings.TextColor = Color::White();
    auto layout = TextLayout::Create("Add-ons for every world", settings, 600, 0);
    list.SetBackground(Color::Black());
    list.Text(layout, 200, 300);
    renderer.Render(list);
    ScreenRect box{200, 300, layout->Size().X, layout->Size().Y};
    // The exact amount of ink depends on the font's glyph shapes, so a floor is checked rather
    // than a number.
    EXPECT_GT(CountInked(renderer, box, Color::Black()), 500);
    // The strips that must stay empty start 10 pixels away from the box, which leaves room for
    // glyph edges that hang slightly over it.
    EXPECT_EQ(CountInked(renderer, {0, 0, 1080, 290}, Color::Black()), 0);
    EXPECT_EQ(CountInked(renderer, {0, box.Bottom() + 10, 1080, 300}, Color::Black()), 0);
    EXPECT_EQ(CountInked(renderer, {box.Right() + 10, 300, 200, box.Height}, Color::Black()), 0);
}

TEST_F(HeadlessRendererTest, TextTakesItsRunColourTimesTheTint) {
    TextSettings settings;
    settings.FontSize = 120;
    settings.TextColor = Color::White();
    // A full block glyph is solid ink, so its middle shows the exact colour.
    auto layout = TextLayout::Create("\u2588<color=#FF0000>\u2588</color>", settings, 0, 0);
    // An ASSERT, because the lines below index both runs. The change of colour splits the text in
    // two.
    ASSERT_EQ(layout->Runs().size(), 2u);
    list.SetBackground(Color::Black());
    list.Text(layout, 0, 0, Color::White().WithAlpha(0.5f));
    renderer.Render(list);
    const auto& white = layout->Runs()[0];
    const auto& red = layout->Runs()[1];
    // The layout is drawn at (0, 0), so run coordinates are also surface coordinates. Half the
    // baseline's distance from the top falls inside the block, which rises from the baseline.
    int y = static_cast<int>(white.Baseline * 0.5f);
    ExpectPixel(renderer, static_cast<int>(white.X + white.Width / 2), y, Color::FromRgba8(128, 128, 128), 2);
    ExpectPixel(renderer, static_cast<int>(red.X + red.Width / 2), y, Color::FromRgba8(128, 0, 0), 2);
}

TEST_F(HeadlessRendererTest, DiacriticsAndCyrillicRender) {
    TextSettings settings;
    settings.TextColor = Color::White();
    // Polish, Turkish, Russian and Ukrainian. The checks ask for a plausible width and amount of
    // ink, not for particular glyph shapes.
    const char* samples[] = {"Zażółć gęślą jaźń", "Çalışkan ığdır ŞĞÜÖ", "Съешь же ещё этих булок", "Ґрунт їжак є"};
    for (const char* sample : samples) {
        SCOPED_TRACE(sample);
        auto layout = TextLayout::Create(sample, settings, 0, 0);
        list.Clear();
        list.Text(layout, 10, 10);
        renderer.Render(list);
        EXPECT_GT(layout->Size().X, 200);
        EXPECT_GT(CountInked(renderer, {10, 10, layout->Size().X, layout->Size().Y}, Color::Black()), 300);
    }
}

TEST_F(HeadlessRendererTest, ClippedTextIsCutAtTheClip) {
    TextSettings settings;
    settings.TextColor = Color::White();
    auto layout = TextLayout::Create("Clipped away text", settings, 0, 0);
    list.PushClip({0, 0, 1080, 20});
    list.Text(layout, 0, 0);
    list.PopClip();
    renderer.Render(list);
    // The clip covers rows 0 to 19, so counting starts at row 20. No background is set, so a count
    // of zero also relies on an untouched list being drawn on black.
    EXPECT_EQ(CountInked(renderer, {0, 20, 1080, 100}, Color::Black()), 0);
}

TEST_F(HeadlessRendererTest, SavesScreenshotsOfTheLogicalScreen) {
    test::TempDir dir;
    list.SetBackground(Blue);
    list.Fill({0, 0, 10, 10}, Red);
    renderer.Render(list);
    // The "shots" folder does not exist yet, so SaveScreenshot has to create it.
    auto file = dir.Path() / "shots" / "frame.png";
    ASSERT_TRUE(renderer.SaveScreenshot(file));
    auto picture = Texture::DecodeFile(file);
    EXPECT_EQ(picture->Width(), 1080);
    EXPECT_EQ(picture->Height(), 1920);
    const auto& p = *picture->Pixels();
    EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{255, 0, 0, 255}));
    // Four bytes per pixel: 1080 * 1920 * 4 = 8294400 bytes, so the last pixel starts at 8294396.
    // It lies outside the red square and shows the background.
    size_t last = p.size() - 4;
    EXPECT_EQ((std::array<int, 4>{p[last], p[last + 1], p[last + 2], p[last + 3]}),
              (std::array<int, 4>{0, 0, 255, 255}));

    // The capture has to exist before the failing call, or the error would be logged unseen.
    // Folders can't be created under /proc, so the save fails.
    test::LogCapture log;
    EXPECT_FALSE(renderer.SaveScreenshot("/proc/not-a-folder/frame.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not-a-folder"));
}

// The inked pixels (those that are not `background`) among the surface's first `width` x
// `height` pixels, cut to their bounding box, as rows of red bytes: what two renderings are
// compared by.
std::vector<std::vector<int>> InkedCrop(const HeadlessRenderer& r, Color background, int width, int height) {
    // The box starts inside out, so the first inked pixel sets all four edges. Without any ink,
    // top stays at `height` and bottom at -1, the row loop does not run and the result is empty.
    int left = width, top = height, right = -1, bottom = -1;
    // Unlike CountInked, the comparison with this value includes alpha.
    const auto bg = Bytes(background);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Bytes(r.PixelAt(x, y)) != bg) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    std::vector<std::vector<int>> rows;
    for (int y = top; y <= bottom; ++y) {
        auto& row = rows.emplace_back();
        for (int x = left; x <= right; ++x) row.push_back(Bytes(r.PixelAt(x, y))[0]);
    }
    return rows;
}

// A dense surface (two pixels per logical pixel) stands in for a high-density display.
TEST(HeadlessRendererScaleTest, TextIsRasterizedAtTheOutputsPixelSizeNotStretched) {
    HeadlessRenderer dense(2);
    EXPECT_EQ(dense.SurfaceWidth(), 2160);
    EXPECT_EQ(dense.SurfaceHeight(), 3840);
    HeadlessRenderer plain;
    TextSettings settings;
    settings.TextColor = Color::White();
    DrawList list;
    list.SetBackground(Color::Black());

    // 40 px text at scale 2 is the same ink, pixel for pixel, as 80 px text at scale 1.
    settings.FontSize = 40;
    // At scale 2 this position becomes (200.6, 201.2). A fraction carried into the glyphs would
    // change their smoothed edges, so equal crops show that the text starts on whole pixels.
    list.Text(TextLayout::Create("Sharp glyphs, Qy", settings, 0, 0), 100.3f, 100.6f);
    dense.Render(list);
    EXPECT_FLOAT_EQ(dense.PixelScale(), 2);
    list.Clear();
    settings.FontSize = 80;
    list.Text(TextLayout::Create("Sharp glyphs, Qy", settings, 0, 0), 200, 200);
    plain.Render(list);
    EXPECT_FLOAT_EQ(plain.PixelScale(), 1);
    const auto densePixels = InkedCrop(dense, Color::Black(), 1080, 400);
    // Two empty crops would compare equal, so this makes sure that there is ink to compare.
    ASSERT_GT(densePixels.size(), 40u) << "an 80 px line is taller than 40 px";
    EXPECT_EQ(densePixels, InkedCrop(plain, Color::Black(), 1080, 400));
}

TEST(HeadlessRendererScaleTest, TextIsDrawnAtAnyFractionalScale) {
    // A window 573 pixels wide draws 0.53 pixels per logical pixel: a run may land on any of its
    // pixel columns and rows, and each must map onto whole pixels.
    HeadlessRenderer narrow(0.530421197f);
    TextSettings settings;
    settings.TextColor = Color::White();
    DrawList list;
    list.SetBackground(Color::Black());
    const auto layout = TextLayout::Create("Ag", settings, 0, 0);
    // One copy per logical column. The row moves by 7 and wraps at 1800: column 257 gives 1799 and
    // column 258 gives 6. As 7 and 1800 share no factor, the 1080 copies all get different rows.
    for (int x = 0; x < 1080; ++x) list.Text(layout, static_cast<float>(x), static_cast<float>((x * 7) % 1800));
    narrow.Render(list);
    EXPECT_EQ(narrow.SurfaceWidth(), 573);
    EXPECT_GT(CountInked(narrow, {0, 0, 573, 1018}, Color::Black()), 5000);
}

TEST(HeadlessRendererScaleTest, PicturesSampleTheirOwnPixelsOnADenseSurface) {
    // One-pixel stripes: at two pixels per logical pixel, a 200 px picture in a 100-unit box
    // shows every stripe; stretched from a logical-size copy they would blur into grey.
    std::vector<uint8_t> stripes;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint8_t v = x % 2 ? 255 : 0;
            stripes.insert(stripes.end(), {v, v, v, 255});
        }
    auto picture = std::make_shared<Texture>(200, 200, std::move(stripes));
    HeadlessRenderer dense(2);
    DrawList list;
    // At scale 2 the box covers surface columns 100 to 299, exactly 200 pixels, so surface column
    // x shows picture column x - 100.
    list.Image(picture, {50, 50, 100, 100});
    dense.Render(list);
    // The odd step makes the samples alternate: picture columns 0, 37, 74, 111, 148 and 185 are
    // black, white, black, white, black, white. With no tolerance, the slightest blur fails.
    for (int x = 100; x < 300; x += 37) ExpectPixel(dense, x, 150, (x - 100) % 2 ? Color::White() : Color::Black());
}

TEST(HeadlessRendererScaleTest, TheSurfaceFollowsATallerLogicalScreen) {
    HeadlessRenderer renderer;
    DrawList list;
    list.SetBackground(Blue);
    // The logical screen size is shared state outside the renderer. It changes after the renderer
    // was built, so the surface has to follow at the next Render.
    SetLogicalScreenSize(DefaultLogicalScreenWidth, 2400);
    list.Fill({0, 2300, 1080, 100}, Red);
    renderer.Render(list);
    EXPECT_EQ(renderer.SurfaceHeight(), 2400);
    ExpectPixel(renderer, 10, 2350, Red);
    ExpectPixel(renderer, 10, 2250, Blue);
    // Puts the shared size back for the tests that follow and also checks that the surface shrinks
    // again. The checks above are EXPECTs, so a failed one still lets the test get here.
    SetLogicalScreenSize(DefaultLogicalScreenWidth, DefaultLogicalScreenHeight);
    renderer.Render(list);
    EXPECT_EQ(renderer.SurfaceHeight(), 1920);
}

}  // namespace
}  // namespace engine

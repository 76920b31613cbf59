#include "engine/ui/TextureResidency.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "test/app/images/ImagesFixture.h"

namespace {

using engine::RectTransform;
using engine::ScreenRect;
using engine::TextureResidency;

// The viewport covers screen rows 200..1200; its near zone reaches one longer side (1080 px)
// beyond each edge, so rows -880..2280 are near.
constexpr ScreenRect ViewportRect{0, 200, 1080, 1000};
constexpr float Near = 1080;

class TextureResidencyTests : public test::ImagesFixture {
protected:
    TextureResidencyTests() : viewport(MakeBox(canvas, "Viewport", ViewportRect)) {
        viewport.GetGameObject().AddComponent<engine::RectMask>();
        // The waits in the tests are measured against this one second: 0.9 s is too short for a
        // release, 1.2 s and 1.5 s are long enough.
        TextureResidency::Current().SetReleaseDelay(1);
    }

    // A decoded picture with a source file, tracked as the texture request tracks its textures,
    // shown by an image at `at` under the viewport.
    engine::Image& ShowPicture(ScreenRect at, const std::string& name = "picture") {
        const std::filesystem::path file = data.Path() / (name + ".png");
        test::WritePng(file, 32, 32);
        auto texture = engine::Texture::DecodeFile(file);
        TextureResidency::Track(texture);
        auto& image = MakeImage(viewport, name, at);
        image.SetSprite(engine::Sprite::Create(texture));
        return image;
    }
    static engine::Texture& TextureOf(engine::Image& image) { return *image.GetSprite()->SourceTexture; }
    // Frames all the time, or as a window at rest runs them (only when something is due).
    using Run = void (*)(engine::Runtime&, double);
    static std::vector<std::pair<const char*, Run>> RunKinds() {
        return {{"frames all the time", [](engine::Runtime& rt, double seconds) { rt.RunFor(seconds); }},
                {"a window at rest", [](engine::Runtime& rt, double seconds) { rt.RunOnDemand(seconds); }}};
    }
    // Moves an image by `dy` screen pixels (down when positive).
    static void MoveDown(engine::Image& image, float dy) {
        auto& rt = RectTransform::Of(image.GetGameObject());
        rt.SetAnchoredPosition(rt.AnchoredPosition() - engine::Vector2{0, dy});
    }

    RectTransform& viewport;
};

TEST_F(TextureResidencyTests, APictureKeepsItsPixelsExactlyWhileItIsNearTheViewport) {
    // In screen rows the pictures cover 400..600, 2030..2230, 2330..2530 and -1130..-930. With the
    // near zone at -880..2280, the first two are near and the last two miss it by 50 rows each.
    struct Case {
        const char* name;
        ScreenRect at;
        bool kept;
    } cases[] = {
        {"inside the viewport", {100, 400, 200, 200}, true},
        {"below it, within the near distance", {100, 1200 + Near - 250, 200, 200}, true},
        {"below it, beyond the near distance", {100, 1200 + Near + 50, 200, 200}, false},
        {"above it, beyond the near distance", {100, 200 - Near - 250, 200, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Image& image = ShowPicture(c.at);
        engine::SpritePtr sprite = image.GetSprite();
        Rt().RunFor(1.5);
        EXPECT_EQ(TextureOf(image).HasPixels(), c.kept);
        EXPECT_EQ(image.GetSprite(), sprite) << "the image keeps its sprite either way";
        engine::GameObject::Destroy(image.GetGameObject());
        Step();
    }
}

// Both pictures lie side by side well inside the viewport, so only the alpha and the active flag
// can make the difference.
TEST_F(TextureResidencyTests, TransparencyKeepsAPictureNearButAnInactiveObjectDoesNot) {
    engine::Image& faded = ShowPicture({100, 400, 200, 200}, "faded");
    faded.GetGameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0);
    engine::Image& hidden = ShowPicture({400, 400, 200, 200}, "hidden");
    hidden.GetGameObject().SetActive(false);
    Rt().RunFor(1.5);
    EXPECT_TRUE(TextureOf(faded).HasPixels());
    EXPECT_FALSE(TextureOf(hidden).HasPixels());

    hidden.GetGameObject().SetActive(true);
    ASSERT_TRUE(Rt().RunUntil([&] { return TextureOf(hidden).HasPixels(); }, 0.5));
}

TEST_F(TextureResidencyTests, ADroppedPictureIsDecodedAgainBeforeItScrollsIntoView) {
    // The top edge is at row 2880, 600 rows past the near limit of 2280, so the pixels are dropped
    // first. Moving up by 1180 then brings it to row 1700.
    engine::Image& image = ShowPicture({100, 1200 + Near + 600, 200, 200});
    Rt().RunFor(1.5);
    ASSERT_FALSE(TextureOf(image).HasPixels());
    const uint64_t version = TextureOf(image).Version();

    MoveDown(image, -(Near + 100));  // now 500 px below the viewport: near, not yet visible
    ASSERT_TRUE(Rt().RunUntil([&] { return TextureOf(image).HasPixels(); }, 0.5));
    EXPECT_GT(TextureOf(image).Version(), version) << "back ends upload the pixels again";
    EXPECT_EQ(TextureResidency::Current().RestoredTotal(), 1u);
}

// The release is due at its own time, whether frames run all the time or a window at rest runs
// them only when something is due.
TEST_F(TextureResidencyTests, ATrackedPictureThatIsNeverShownDropsItsPixelsAfterTheDelay) {
    for (const auto& [name, run] : RunKinds()) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = data.Path() / "unseen.png";
        test::WritePng(file, 16, 16);
        auto texture = engine::Texture::DecodeFile(file);
        TextureResidency::Track(texture);
        run(Rt(), 0.9);
        EXPECT_TRUE(texture->HasPixels());
        run(Rt(), 0.3);
        EXPECT_FALSE(texture->HasPixels());
        EXPECT_EQ(TextureResidency::Current().ResidentCount(), 0u);
    }
}

TEST_F(TextureResidencyTests, AFailedRestoreWarnsAndIsRetriedAfterTheRetryDelay) {
    engine::Image& image = ShowPicture({100, 1200 + Near + 600, 200, 200});
    Rt().RunFor(1.5);
    ASSERT_FALSE(TextureOf(image).HasPixels());
    const std::filesystem::path source = TextureOf(image).Source();
    const std::filesystem::path aside = source.string() + ".aside";
    std::filesystem::rename(source, aside);

    MoveDown(image, -(Near + 600));
    Rt().RunFor(0.5);
    EXPECT_FALSE(TextureOf(image).HasPixels());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot decode"));

    std::filesystem::rename(aside, source);
    Rt().RunFor(1.0);
    EXPECT_FALSE(TextureOf(image).HasPixels()) << "no retry before the retry delay";
    // A window at rest wakes for the retry (the picture's decoding then ends on its own).
    Rt().RunOnDemand(1.1);
    EXPECT_TRUE(TextureResidency::Current().RestoringCount() == 1 || TextureOf(image).HasPixels())
        << "the retry slept through its time";
    ASSERT_TRUE(Rt().RunUntil([&] { return TextureOf(image).HasPixels(); }, 1.5));
}

// A long list that keeps every row holds the pixels of the rows near its viewport only.
TEST_F(TextureResidencyTests, ScrollingThroughALongListKeepsOnlyTheRowsNearTheViewport) {
    constexpr int Rows = 120;
    constexpr float RowHeight = 100;
    std::vector<engine::Image*> rows;
    rows.reserve(Rows);
    for (int i = 0; i < Rows; ++i)
        rows.push_back(&ShowPicture({100, 200 + i * RowHeight, 200, RowHeight - 10}, "row" + std::to_string(i)));
    for (int frame = 0; frame < 600; ++frame) {
        // Each frame moves every row up by 100 * 120 / 600 = 20 px, 12000 px in all. The last row
        // goes from 12100 to 100, just above the viewport but near; the first ends at -11800.
        for (engine::Image* row : rows) MoveDown(*row, -RowHeight * Rows / 600);  // the whole list in 10 s
        Step();
    }
    Rt().RunFor(1.5);
    // (1000 + 2160) / 100 is 31.6, cut to 31; the added one allows for rows partly inside at the
    // edges, giving a bound of 32.
    const size_t nearRows = static_cast<size_t>((ViewportRect.Height + 2 * Near) / RowHeight) + 1;
    EXPECT_LE(TextureResidency::Current().ResidentCount(), nearRows);
    EXPECT_TRUE(TextureOf(*rows.back()).HasPixels());
    EXPECT_FALSE(TextureOf(*rows.front()).HasPixels());
}

}  // namespace

/*
 * Checks helpers that fit a UI element to what it shows: a text's height to its wrapped lines, an
 * aspect ratio to an image's sprite, and a page's anchors to the screen's safe area. Each test
 * builds one object on the fixture's canvas, adds the components and reads the layout back. Only
 * the rebound text is given a frame to act; the others must have their effect as soon as the
 * component is added or the call returns.
 */
#include <gmock/gmock.h>

#include "engine/render/Texture.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIBehaviour.h"
#include "loaders/ImageSpriteController.h"
#include "test/engine/ui/UiTestSupport.h"
#include "ui/widgets/ImageARFRatioChanger.h"
#include "ui/widgets/ReboundText.h"
#include "ui/widgets/SaveZoneFitter.h"
#include "ui/widgets/TextAutoSizeExtensions.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

class TextAndImageHelpersTests : public test::UiFixture {
protected:
    TextAndImageHelpersTests() : canvas(MakeCanvas("Canvas")) {}
    RectTransform& canvas;
};

TEST_F(TextAndImageHelpersTests, AReboundTextRefitsItsHeightOnceLateInTheFrame) {
    auto& rt = RectTransform::Create("Description", canvas);
    rt.SetSizeDelta({300, 10});
    auto& text = rt.GetGameObject().AddComponent<app::ReboundText>();
    auto& watcher = rt.GetGameObject().AddComponent<test::SizeWatcher>();
    Step();
    // Drops whatever the first frame reported, so that the count covers only the refit.
    watcher.Count = 0;
    // Two changes in the same frame must lead to one refit, made for the last text.
    text.SetText("one");
    text.SetText("a longer text that wraps over several lines in three hundred pixels");
    EXPECT_EQ(rt.Size().Y, 10) << "nothing before the frame's late update";
    Step();
    const float fitted = text.GetPreferredSize(300).Y;
    EXPECT_GT(fitted, 100);
    EXPECT_EQ(rt.Size().Y, fitted);
    EXPECT_EQ(watcher.Count, 1);
    Step();
    EXPECT_EQ(watcher.Count, 1) << "the refit's own size change schedules nothing";
}

TEST_F(TextAndImageHelpersTests, TheHeightFitLeavesAnAutoSizedTextAlone) {
    auto& rt = RectTransform::Create("Title", canvas);
    rt.SetSizeDelta({300, 10});
    auto& text = rt.GetGameObject().AddComponent<engine::Text>();
    engine::TextSettings settings;
    settings.AutoSize = true;
    text.SetSettings(settings);
    text.SetText("a longer text that would wrap over several lines");
    // With auto-sizing on, the call must leave the height at 10; once it is off, the same helper
    // resizes at once, without a frame.
    app::TextAutoSizeExtensions::ReboundLayoutRectHeightFitText(text);
    EXPECT_EQ(rt.Size().Y, 10);
    settings.AutoSize = false;
    text.SetSettings(settings);
    // The component still holds the longer text, so the height of "short" at width 300 proves that
    // the argument was measured.
    app::TextAutoSizeExtensions::ReboundLayoutRectHeightFitText(text, "short");
    EXPECT_EQ(rt.Size().Y, engine::TextLayout::PreferredSize("short", settings, 300).Y)
        << "the text given, not its own";
}

struct RatioCase {
    const char* Name;
    int Width, Height;  // of the sprite; 0 for none
    // Width divided by height, such as 100 / 400 = 0.25. Without a sprite the fitter is expected
    // to stand at 2.
    float Ratio;
};

void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.Name; }

class RatioTable : public TextAndImageHelpersTests, public testing::WithParamInterface<RatioCase> {};

TEST_P(RatioTable, TheFitterTakesTheRatioOfEverySpriteSet) {
    auto& rt = RectTransform::Create("Screenshot", canvas);
    auto& image = rt.GetGameObject().AddComponent<engine::Image>();
    auto& fitter = rt.GetGameObject().AddComponent<engine::AspectRatioFitter>();
    auto& controller = rt.GetGameObject().AddComponent<app::ImageSpriteController>();
    // Added after the image, fitter and controller it works with. No frame runs before the sprite
    // is set, so it must be listening from the moment it is added.
    rt.GetGameObject().AddComponent<app::ImageARFRatioChanger>();
    std::vector<engine::SpritePtr> announced;
    controller.SpriteChanged.Subscribe([&](const engine::SpritePtr& s) { announced.push_back(s); });

    engine::SpritePtr sprite;
    if (GetParam().Width > 0)
        sprite = engine::Sprite::Create(engine::Texture::Solid(GetParam().Width, GetParam().Height, 0xffffffff));
    controller.SetSprite(sprite);
    EXPECT_FLOAT_EQ(fitter.AspectRatio(), GetParam().Ratio);
    EXPECT_EQ(image.GetSprite(), sprite);
    EXPECT_EQ(controller.GetSprite(), sprite);
    // For the row without a sprite this means one announcement that carries null, not an empty
    // list.
    EXPECT_THAT(announced, testing::ElementsAre(sprite));
}

INSTANTIATE_TEST_SUITE_P(Cases, RatioTable,
                         testing::Values(RatioCase{"wide", 300, 150, 2}, RatioCase{"tall", 100, 400, 0.25f},
                                         RatioCase{"no_sprite", 0, 0, 2}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(TextAndImageHelpersTests, TheRatioFollowsTheSpriteTheImageHasWhenCreated) {
    auto& rt = RectTransform::Create("Flag", canvas);
    rt.GetGameObject().AddComponent<engine::Image>().SetSprite(
        engine::Sprite::Create(engine::Texture::Solid(90, 60, 0xff0000ff)));
    auto& fitter = rt.GetGameObject().AddComponent<engine::AspectRatioFitter>();
    rt.GetGameObject().AddComponent<app::ImageSpriteController>();
    rt.GetGameObject().AddComponent<app::ImageARFRatioChanger>();
    EXPECT_FLOAT_EQ(fitter.AspectRatio(), 1.5f);
}

struct SafeAreaCase {
    const char* Name;
    engine::Rect Area;
    Vector2 Min, Max;
};

void PrintTo(const SafeAreaCase& c, std::ostream* os) { *os << c.Name; }

class SafeAreaTable : public TextAndImageHelpersTests, public testing::WithParamInterface<SafeAreaCase> {
protected:
    // The safe area is global and outlives the test, so it is put back here, which also happens
    // after a failed check.
    ~SafeAreaTable() override { engine::Screen::SetSafeArea({0, 0, 1080, 1920}); }
};

// Anchors are fractions of the 1080 by 1920 screen, with y counted from the bottom. The banner
// lifts only the lower edge, by 100 pixels: notch_and_home_bar runs from (60 + 100) / 1920 to (60
// + 1800) / 1920. For side_cut_out the left edge is 108 / 1080 = 0.1.
TEST_P(SafeAreaTable, TheZoneIsTheSafeAreaRaisedAboveTheBanner) {
    // Must come before the component is added, as the anchors are read back without a frame in
    // between.
    engine::Screen::SetSafeArea(GetParam().Area);
    auto& rt = RectTransform::Create("Page", canvas);
    rt.GetGameObject().AddComponent<app::SaveZoneFitter>();
    EXPECT_EQ(rt.AnchorMin(), GetParam().Min);
    EXPECT_EQ(rt.AnchorMax(), GetParam().Max);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaTable,
    testing::Values(SafeAreaCase{"whole_screen", {0, 0, 1080, 1920}, {0, 100.0f / 1920}, {1, 1}},
                    SafeAreaCase{"notch_and_home_bar", {0, 60, 1080, 1800}, {0, 160.0f / 1920}, {1, 1860.0f / 1920}},
                    SafeAreaCase{"side_cut_out", {108, 0, 972, 1920}, {0.1f, 100.0f / 1920}, {1, 1}}),
    [](const auto& test) { return std::string(test.param.Name); });

}  // namespace

/*
 * Loads the packaged ad and animation settings through the app's own loaders and checks a few of
 * their values, then gives the animation loader a faulty file to see that the error says where the
 * problem is.
 */
#include <gmock/gmock.h>

#include "ads/GeneralAdSettings.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Paths.h"
#include "scene/AnimationSettings.h"
#include "test/support/TempDir.h"

namespace {

// The settings the app ships with must load; a broken asset would stop the app at start.
TEST(SettingsAssetsTests, TheShippedSettingsLoad) {
    auto assets = engine::Paths::PackagedAssetsFolder();
    auto ads = app::GeneralAdSettings::Load(assets / app::GeneralAdSettings::AssetKey);
    // A cool-down of zero is allowed, whereas the duration below must be above zero.
    EXPECT_GE(ads.InterAdCoolDown, 0);
    auto animations = app::AnimationSettings::Load(assets / app::AnimationSettings::AssetKey);
    EXPECT_GT(animations.SimplePage.ShowAnimationParameters.GeneralParameters.Duration, 0);
    EXPECT_FLOAT_EQ(animations.SimplePage.ShowAnimationParameters.AnimationStartPosition.X, 1);
    EXPECT_FLOAT_EQ(animations.Overlay.HideAnimationParameters.AnimationEndAlpha, 0);
    EXPECT_FLOAT_EQ(animations.OnboardingScreen.HideAnimationParameters.AnimationEndPosition.X, -1);
    // The curve has to run from 0 to 1, so that the movement begins and ends exactly at its two
    // positions.
    auto& curve = animations.SimplePage.HideAnimationParameters.GeneralParameters.AnimationXPositionCurve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
}

TEST(SettingsAssetsTests, AMalformedAnimationAssetNamesTheFileAndTheProblem) {
    test::TempDir dir;
    // The JSON itself parses and defines a curve "a"; the fault is that "show" refers to a curve
    // by a name not defined.
    auto file = dir.Write("anim.json", R"({"curves": {"a": [[0, 0, 0, 0]]}, "simplePage": {"show": {"duration": 1,
        "curve": "missing", "from": [0, 0], "to": [1, 0]}}})");
    try {
        app::AnimationSettings::Load(file);
        FAIL() << "accepted";
    } catch (const engine::ArgumentException& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("anim.json"));
        EXPECT_THAT(e.what(), testing::HasSubstr("unknown curve 'missing'"));
    }
}

}  // namespace

#pragma once
// The page animation parameters, read once at start from the packaged settings asset
// "settings/PageAnimations.json".

#include <filesystem>

#include "ui/core/PageAnimatorParameters.h"
#include "ui/core/SideMenuAnimationParameters.h"

namespace app {

struct AnimationSettings {
    SimplePageAnimationParameters SimplePage;             // full-screen pages: slide in from the right
    OverlayAnimationParameters Overlay;                   // boxes over a page: fade
    OverlayAnimationParameters StartPage;                 // the first pages of a run: fade
    OnboaringScreenAnimationParameters OnboardingScreen;  // a screen of the onboarding: slide
    SideMenuAnimationParameters SideMenu;                 // the side menu's panel: slide in from the left

    static constexpr const char* AssetKey = "settings/PageAnimations.json";
    // Throws engine::IOException when the file cannot be read and engine::ArgumentException,
    // naming the file and the entry, when it is malformed.
    static AnimationSettings Load(const std::filesystem::path& file);
};

}  // namespace app

#pragma once
// The template of the onboarding page: what an editor would hold as its prefab. The pictures of
// its screens are painted once, when the template is built, and shared by every clone.

#include "engine/core/Template.h"
#include "scene/AnimationSettings.h"

namespace app {

class OnboardingPageElementsContainer;

struct OnboardingTemplates {
    // Four screens -- welcome, browsing, downloading, favourites -- each a picture, a title, a
    // text and a page indicator, over the whole screen, with Previous and Next below them.
    static engine::Template<OnboardingPageElementsContainer> OnboardingPage(const AnimationSettings& animations);
};

}  // namespace app

#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/OnboardingPage.h"

namespace app {

// The onboarding page's creator: registers itself as OnboardingPage::Creator when the scene is composed.
using OnboardingPageCreator = RegisteringCreator<OnboardingPage, OnboardingPageElementsContainer>;

}  // namespace app

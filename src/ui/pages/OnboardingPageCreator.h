#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/OnboardingPage.h"

namespace app {

// Registers itself as the onboarding page's creator when the scene is composed.
class OnboardingPageCreator : public BaseCreator<OnboardingPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { OnboardingPage::Creator = this; }
    void OnDestroy() override {
        if (OnboardingPage::Creator == this) OnboardingPage::Creator = nullptr;
    }
};

}  // namespace app

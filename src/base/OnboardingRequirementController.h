#pragma once
// Whether the onboarding still has to be shown: until it was seen once.

namespace app {

struct OnboardingRequirementController {
    // True while the preference store has no "IsNeedOnboarding" key.
    static bool IsRequierement();
    static void SetNotNeed();
};

}  // namespace app

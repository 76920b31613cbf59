/*
 * Remembers in the preference store that onboarding was seen; the key's presence decides, so the
 * stored 0 counts as seen.
 */
#include "base/OnboardingRequirementController.h"

#include "base/PreferenceKeys.h"
#include "engine/platform/Preferences.h"

namespace app {

bool OnboardingRequirementController::IsRequierement() {
    return !engine::Preferences::HasKey(PreferenceKeys::IsNeedOnboarding);
}

void OnboardingRequirementController::SetNotNeed() { engine::Preferences::SetInt(PreferenceKeys::IsNeedOnboarding, 0); }

}  // namespace app

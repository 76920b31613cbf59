/*
 * Switches an onboarding screen by activating its object; the animator is looked up once and
 * merely handed out to callers.
 */
#include "ui/widgets/OnboardingScreen.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/OnboardingScreenAnimator.h"

namespace app {

void OnboardingScreen::Awake() { _animator = GetGameObject().GetComponent<OnboardingScreenAnimator>(); }

void OnboardingScreen::Show() { GetGameObject().SetActive(true); }

void OnboardingScreen::Hide() { GetGameObject().SetActive(false); }

}  // namespace app

#pragma once
// OnboardingScreen: one screen of the onboarding (a picture and its texts). The onboarding page
// switches screens by activation alone; the screen's animator, when its template carries one,
// is there for templates that want a slide and is not used by Show and Hide.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

class OnboardingScreenAnimator;

class OnboardingScreen : public engine::Component {
public:
    // Finds the animator on the same object (template order: the animator first).
    void Awake() override;

    void Show();
    void Hide();

    // Null when the template has none.
    OnboardingScreenAnimator* Animator() const { return _animator.Get(); }

private:
    engine::Ref<OnboardingScreenAnimator> _animator;
};

}  // namespace app

#pragma once
// OnboardingScreenAnimator: slides one onboarding screen in and out. Positions of its parameters
// are fractions of the screen's own laid-out width and height.
//
// A move is BuildPositionMove's sequence: local x to the target, then local y, each for
// d = Duration * |target - X| / |start - target| (X the current local position), so a screen
// that is already part of the way there moves for proportionally less time. Neither move jumps
// to its start first: each begins where the screen is.
//
// States (of _nowAnimation): none playing -- Show()/Hide() --> playing -- completes or is
// killed --> none playing.
//   Show  stops the running move where it is (no completion), activates the object, slides in.
//   Hide  slides out without stopping a running move; the object is deactivated when the slide
//         completes (a slide killed before its end leaves the object active).
// Destroying the component kills the running move with completion.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/core/PageAnimatorParameters.h"

namespace engine {
class RectTransform;
}

namespace app {

class OnboardingScreenAnimator : public engine::Component {
public:
    explicit OnboardingScreenAnimator(OnboaringScreenAnimationParameters animationParameters = {})
        : _animationParameters(std::move(animationParameters)) {}

    const OnboaringScreenAnimationParameters& AnimationParameters() const { return _animationParameters; }

    bool IsNowPlayingAnyAnimation() const { return _nowAnimation && _nowAnimation->IsPlaying(); }

    // Creation: an empty, already finished sequence; the screen's rectangle.
    void Awake() override;
    void OnDestroy() override;
    // Both return at once; the slide runs over the following frames.
    void Show();
    void Hide();

private:
    std::shared_ptr<engine::Sequence> StartAnimation(const PositionAnimationParameter& parameter);

    OnboaringScreenAnimationParameters _animationParameters;
    std::shared_ptr<engine::Sequence> _nowAnimation;
    engine::Ref<engine::RectTransform> _transform;
};

}  // namespace app

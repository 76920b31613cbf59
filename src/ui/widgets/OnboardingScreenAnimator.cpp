/*
 * Slides a screen with position tweens and keeps the latest sequence in _nowAnimation, so that the
 * next Show or the destruction can kill it.
 */
#include "ui/widgets/OnboardingScreenAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/PositionMove.h"

namespace app {

void OnboardingScreenAnimator::Awake() {
    // An already finished sequence lets Show call Kill without a null check before the first
    // slide.
    _nowAnimation = engine::Sequence::Create();
    _nowAnimation->Kill(engine::KillMode::Complete);
    _transform = engine::RectTransform::Find(GetGameObject());
}

void OnboardingScreenAnimator::OnDestroy() {
    if (_nowAnimation) _nowAnimation->Kill(engine::KillMode::Complete);
}

void OnboardingScreenAnimator::Show() {
    _nowAnimation->Kill(engine::KillMode::Stop);
    GetGameObject().SetActive(true);
    _nowAnimation = StartAnimation(_animationParameters.ShowAnimationParameters);
}

void OnboardingScreenAnimator::Hide() {
    _nowAnimation = StartAnimation(_animationParameters.HideAnimationParameters);
    engine::Ref<OnboardingScreenAnimator> self(this);
    _nowAnimation->OnComplete([self] {
        if (self) self->GetGameObject().SetActive(false);
    });
}

std::shared_ptr<engine::Sequence> OnboardingScreenAnimator::StartAnimation(
    const PositionAnimationParameter& parameter) {
    // Without a rectangle the caller still gets a valid sequence, so Hide can attach its
    // completion to it.
    if (!_transform) return engine::Sequence::Create();
    // The size is read at every start, so a slide uses the layout of that moment.
    return BuildPositionMove(*_transform, parameter, _transform->Size());
}

}  // namespace app

/*
 * Fades a page through its canvas group. Each transition runs the base step first and then plays a
 * fade with its own end step as the callback. MoveOut finishes through EndMoveOut, which
 * deactivates the page, while Hide only raises its end event here.
 */
#include "ui/core/SimplePageAlphaAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/core/AlphaAnimatorFade.h"

namespace app {

void SimplePageAlphaAnimator::Awake() {
    SimplePageAnimator::Awake();
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
}

void SimplePageAlphaAnimator::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

void SimplePageAlphaAnimator::Show() {
    SimplePageAnimator::Show();
    // Set on every Show, even one that interrupts another fade; MoveIn differs in this.
    SetAlpha(_animations.ShowAnimationParameters.AnimationStartAlpha);
    Play(BuildAlphaFade(_canvasGroup.Get(), _animations.ShowAnimationParameters),
         [this] { InvokeOnShowAnimationEnd(); });
}

void SimplePageAlphaAnimator::Hide() {
    SimplePageAnimator::Hide();
    Play(BuildAlphaFade(_canvasGroup.Get(), _animations.HideAnimationParameters),
         [this] { InvokeOnHideAnimationEnd(); });
}

void SimplePageAlphaAnimator::MoveOut() {
    SimplePageAnimator::MoveOut();
    Play(BuildAlphaFade(_canvasGroup.Get(), _animations.HideAnimationParameters), [this] { EndMoveOut(); });
}

void SimplePageAlphaAnimator::MoveIn() {
    // Read before the base step, which kills the running animation.
    bool wasPlaying = IsNowPlayingAnyAnimation();
    SimplePageAnimator::MoveIn();
    // A move-in that interrupts a fade at alpha 0.6 carries on from 0.6 instead of jumping to the
    // start alpha.
    if (!wasPlaying) SetAlpha(_animations.ShowAnimationParameters.AnimationStartAlpha);
    Play(BuildAlphaFade(_canvasGroup.Get(), _animations.ShowAnimationParameters),
         [this] { InvokeOnMoveInAnimationEnd(); });
}

}  // namespace app

/*
 * Builds a fade for each direction and passes it to Play with the matching end event. The base
 * call comes first, as it kills the previous fade.
 */
#include "ui/core/OverlayPageAlphaAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/core/AlphaAnimatorFade.h"

namespace app {

void OverlayPageAlphaAnimator::Awake() {
    OverlayPageAnimator::Awake();
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
}

void OverlayPageAlphaAnimator::Show() {
    OverlayPageAnimator::Show();
    // Set after the old fade is killed and before the new one is built, so the show begins at its
    // start alpha.
    if (_canvasGroup) _canvasGroup->SetAlpha(animations.ShowAnimationParameters.AnimationStartAlpha);
    Play(BuildAlphaFade(_canvasGroup.Get(), animations.ShowAnimationParameters),
         [this] { InvokeOnShowAnimationEnd(); });
}

void OverlayPageAlphaAnimator::Hide() {
    OverlayPageAnimator::Hide();
    // Unlike Show, sets no start alpha first: an interrupted show leaves its current alpha in
    // place.
    Play(BuildAlphaFade(_canvasGroup.Get(), animations.HideAnimationParameters),
         [this] { InvokeOnHideAnimationEnd(); });
}

}  // namespace app

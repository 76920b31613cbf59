#pragma once
// SimplePageAlphaAnimator: fades a full-screen page's canvas group. The show parameters serve
// Show and MoveIn, the hide parameters Hide and MoveOut (see AlphaAnimatorFade.h for the fade).

#include "engine/core/Ref.h"
#include "ui/core/PageAnimatorParameters.h"
#include "ui/core/SimplePageAnimator.h"

namespace engine {
class CanvasGroup;
}

namespace app {

class SimplePageAlphaAnimator : public SimplePageAnimator {
public:
    explicit SimplePageAlphaAnimator(OverlayAnimationParameters animations = {}) : _animations(std::move(animations)) {}

    const OverlayAnimationParameters& Animations() const { return _animations; }
    void SetAnimations(OverlayAnimationParameters animations) { _animations = std::move(animations); }

    void Awake() override;
    void Show() override;
    void Hide() override;
    void MoveOut() override;
    void MoveIn() override;

private:
    void SetAlpha(float alpha);

    OverlayAnimationParameters _animations;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace app

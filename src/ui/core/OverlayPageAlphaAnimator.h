#pragma once
// OverlayPageAlphaAnimator: fades an overlay's canvas group in on Show and out on Hide (see
// AlphaAnimatorFade.h for the fade).

#include "engine/core/Ref.h"
#include "ui/core/OverlayPageAnimator.h"
#include "ui/core/PageAnimatorParameters.h"

namespace engine {
class CanvasGroup;
}

namespace app {

class OverlayPageAlphaAnimator : public OverlayPageAnimator {
public:
    explicit OverlayPageAlphaAnimator(OverlayAnimationParameters value = {}) : animations(std::move(value)) {}

    // The `animations` asset, set in the editor.
    const OverlayAnimationParameters& Animations() const { return animations; }
    void SetAnimations(OverlayAnimationParameters value) { animations = std::move(value); }

    void Awake() override;
    void Show() override;
    void Hide() override;

private:
    OverlayAnimationParameters animations;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace app

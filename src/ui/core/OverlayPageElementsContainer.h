#pragma once
// OverlayPageElementsContainer: the base of every overlay's container. An overlay has no canvas
// of its own: its page lays the container out inside the parent page's container, so it is
// drawn in the parent's canvas above the parent's widgets.
//
// Template order: CanvasGroup, then an OverlayPageAnimator, then this container.

#include "engine/core/Ref.h"
#include "ui/core/BaseElementsContainer.h"

namespace app {

class OverlayPageAnimator;

class OverlayPageElementsContainer : public BaseElementsContainer {
public:
    // When true, the back key and the overlay's background, close and answer buttons close it.
    // Default false.
    bool IsHideByEscape() const { return _isHideByEscape; }
    void SetIsHideByEscape(bool value) { _isHideByEscape = value; }

    // The OverlayPageAnimator on the same object; null when the template has none.
    OverlayPageAnimator* Animator() const { return _animator.Get(); }

    void Awake() override;

private:
    bool _isHideByEscape = false;
    engine::Ref<OverlayPageAnimator> _animator;
};

}  // namespace app

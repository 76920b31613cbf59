/*
 * Filters presses by the state of the overlay's animator. The animator's events record when a show
 * starts and ends, pointer down decides whether the press counts, and the click acts on that
 * decision.
 */
#include "ui/core/OverlayBackgroundButton.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "ui/core/OverlayPageAnimator.h"

namespace app {

void OverlayBackgroundButton::Awake() {
    engine::Button::Awake();
    // Starts at the parent and stops at the first match, so with nested boxes the innermost one
    // governs.
    for (engine::GameObject* object = GetGameObject().Parent(); object && !_animator; object = object->Parent())
        if (auto* animator = object->GetComponent<OverlayPageAnimator>())
            _animator = engine::Ref<OverlayPageAnimator>(animator);
    OverlayPageAnimator* animator = _animator.Get();
    if (!animator) return;
    engine::Ref<OverlayBackgroundButton> self(this);
    _showStart = animator->OnShowAnimationStart.Listen([self] {
        if (!self) return;
        self->_shownAt = engine::Runtime::Current().Time();
        self->_isShowing = true;
        self->_wasShown = true;
    });
    _showEnd = animator->OnShowAnimationEnd.Listen([self] {
        if (self) self->_isShowing = false;
    });
}

bool OverlayBackgroundButton::IsSettled() const {
    if (!_animator) return true;
    // For a show begun at 10.0 that animates for 0.1 s, a press at 10.15 is too early and one at
    // 10.25 counts; with a 0.3 s animation, 10.25 is still refused.
    return _wasShown && !_isShowing && engine::Runtime::Current().Time() - _shownAt >= MinQuietSeconds;
}

void OverlayBackgroundButton::OnPointerDown(engine::PointerEventData& data) {
    _pressCounts = IsSettled();
    engine::Button::OnPointerDown(data);
}

void OverlayBackgroundButton::OnPointerClick(engine::PointerEventData& data) {
    if (!_pressCounts) return;
    // Used up by one click, so another click needs its own pointer down.
    _pressCounts = false;
    engine::Button::OnPointerClick(data);
}

}  // namespace app

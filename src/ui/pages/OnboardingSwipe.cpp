/*
 * Judges a drag only when it ends, from the press and release positions, and raises the next or
 * previous event; arrow keys raise the same events.
 */
#include "ui/pages/OnboardingSwipe.h"

#include <cmath>

#include "engine/ui/PointerEventData.h"

namespace app {

void OnboardingSwipe::OnBeginDrag(engine::PointerEventData& /*data*/) {}

void OnboardingSwipe::OnDrag(engine::PointerEventData& /*data*/) {}

void OnboardingSwipe::OnEndDrag(engine::PointerEventData& data) {
    const float across = data.Position.X - data.PressPosition.X;
    const float down = data.Position.Y - data.PressPosition.Y;
    // 150 across and 150 down is dropped, 140 across and 100 down counts.
    if (std::fabs(across) < MinDistance || std::fabs(across) <= std::fabs(down)) return;
    if (across < 0)
        OnSwipeToNext.Invoke();
    else
        OnSwipeToPrevious.Invoke();
}

bool OnboardingSwipe::OnArrowKey(engine::ArrowKey key) {
    if (key == engine::ArrowKey::Right)
        OnSwipeToNext.Invoke();
    else
        OnSwipeToPrevious.Invoke();
    return true;
}

}  // namespace app

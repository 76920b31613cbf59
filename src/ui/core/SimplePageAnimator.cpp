/*
 * Holds the common steps of moving a page out and in; a derived animator calls them around its own
 * motion.
 */
#include "ui/core/SimplePageAnimator.h"

#include "engine/core/GameObject.h"

namespace app {

void SimplePageAnimator::MoveOut() {
    KillNowAnimation();
    OnMoveOutAnimationStart.Invoke();
}

void SimplePageAnimator::MoveIn() {
    KillNowAnimation();
    // Activated before the start event, so listeners find the page active.
    GetGameObject().SetActive(true);
    OnMoveInAnimationStart.Invoke();
}

void SimplePageAnimator::EndMoveOut() {
    GetGameObject().SetActive(false);
    InvokeOnMoveOutAnimationEnd();
}

}  // namespace app

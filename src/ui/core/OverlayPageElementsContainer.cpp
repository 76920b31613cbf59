/*
 * Runs the base creation step, then looks up the animator again by its overlay type for the
 * narrower accessor.
 */
#include "ui/core/OverlayPageElementsContainer.h"

#include "engine/core/GameObject.h"
#include "ui/core/OverlayPageAnimator.h"

namespace app {

void OverlayPageElementsContainer::Awake() {
    BaseElementsContainer::Awake();
    _animator = GetGameObject().GetComponent<OverlayPageAnimator>();
}

}  // namespace app

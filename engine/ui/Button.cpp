/*
 * Pointer clicks and calls from code share Press and its checks.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*data*/) { Press(); }

}  // namespace engine

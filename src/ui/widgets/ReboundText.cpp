/*
 * Changes only set a flag, and LateUpdate does the refit, so several changes in one frame cost one
 * refit.
 */
#include "ui/widgets/ReboundText.h"

#include "ui/widgets/TextAutoSizeExtensions.h"

namespace app {

void ReboundText::SetText(std::string text) {
    engine::Text::SetText(std::move(text));
    _needRecalculate = true;
}

void ReboundText::OnRectTransformDimensionsChange() {
    engine::Text::OnRectTransformDimensionsChange();
    _needRecalculate = true;
}

void ReboundText::LateUpdate() {
    if (!_needRecalculate) return;
    TextAutoSizeExtensions::ReboundLayoutRectHeightFitText(*this);
    // Cleared after the refit, whose own size change sets the flag again.
    _needRecalculate = false;
}

}  // namespace app

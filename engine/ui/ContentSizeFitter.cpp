/*
 * Resizes each constrained axis of the rectangle to the minimum or preferred size that
 * LayoutUtility reports for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetFit(int axis, FitMode mode) {
    if (_fit[axis] == mode) return;
    _fit[axis] = mode;
    QueueArrange();
}

void ContentSizeFitter::Arrange() {
    RectTransform& rt = GetRectTransform();
    // Width comes first, so content whose height depends on its width is measured after the new
    // width is set.
    for (int axis = 0; axis < 2; ++axis) {
        if (_fit[axis] == FitMode::Unconstrained) continue;
        const float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                          : LayoutUtility::GetPreferredSize(rt, axis);
        rt.SetSizeWithCurrentAnchors(static_cast<Axis>(axis), size);
    }
}

}  // namespace engine

/*
 * Turns a width / height ratio into a size for the component's own rectangle: changed settings
 * only queue the work, and Arrange later writes the size in the layout pass.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::SetMode(AspectMode mode) {
    if (mode == _mode) return;
    _mode = mode;
    QueueArrange();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    if (ratio == _ratio) return;
    _ratio = ratio;
    QueueArrange();
}

void AspectRatioFitter::Arrange() {
    // A ratio of zero or less leaves the rectangle untouched; the divisions below rely on this.
    if (_ratio <= 0) return;
    RectTransform& rt = GetRectTransform();
    switch (_mode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rt.SetSizeWithCurrentAnchors(Axis::Vertical, rt.Size().X / _ratio);
            break;
        case AspectMode::HeightControlsWidth:
            rt.SetSizeWithCurrentAnchors(Axis::Horizontal, rt.Size().Y * _ratio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rt.Parent();
            const Vector2 parentSize = parent ? parent->Size() : Vector2{LogicalScreenWidth(), LogicalScreenHeight()};
            rt.SetAnchors({0, 0}, {1, 1});
            rt.SetAnchoredPosition({0, 0});
            Vector2 delta{0, 0};
            // Fitting narrows the side that would stick out; enveloping widens the short one.
            const bool parentWiderThanRatio = parentSize.Y * _ratio < parentSize.X;
            // With a 1000 x 500 parent and ratio 1, the parent is wider than the ratio.
            // FitInParent then takes the else branch, delta.X = 500 - 1000 = -500, giving 500 x
            // 500; EnvelopeParent takes delta.Y = 1000 - 500 = 500, giving 1000 x 1000.
            if (parentWiderThanRatio != (_mode == AspectMode::FitInParent))
                delta.Y = parentSize.X / _ratio - parentSize.Y;
            else
                delta.X = parentSize.Y * _ratio - parentSize.X;
            rt.SetSizeDelta(delta);
            break;
        }
    }
}

}  // namespace engine

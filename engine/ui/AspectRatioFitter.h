#pragma once
// AspectRatioFitter: keeps its rectangle at a width / height ratio, either by deriving one side
// from the other or by fitting inside (or covering) the parent's rectangle. Applied in the
// layout pass after any change of the ratio, the mode, its own size or its parent's size.

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class AspectRatioFitter final : public LayoutController {
public:
    enum class AspectMode {
        None,
        WidthControlsHeight,  // height = width / ratio
        HeightControlsWidth,  // width = height * ratio
        FitInParent,          // the largest rectangle of the ratio inside the parent, centred
        EnvelopeParent,       // the smallest rectangle of the ratio covering the parent, centred
    };

    AspectMode Mode() const { return _mode; }  // default None
    void SetMode(AspectMode mode);
    float AspectRatio() const { return _ratio; }  // width / height, default 1
    void SetAspectRatio(float ratio);

    void OnEnable() override { QueueArrange(); }
    void OnRectTransformDimensionsChange() override { QueueArrange(); }

protected:
    void Arrange() override;
    int ArrangeOrder() const override { return 0; }

private:
    AspectMode _mode = AspectMode::None;
    float _ratio = 1;
};

}  // namespace engine

#pragma once
// ContentSizeFitter: sizes its own rectangle to what its content asks (the layout group or the
// text on the same object), per axis, in the layout pass. Anchors are kept; with the pivot at
// the top a growing content extends downwards.

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class ContentSizeFitter final : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return _fit[0]; }  // default Unconstrained
    FitMode VerticalFit() const { return _fit[1]; }    // default Unconstrained
    void SetHorizontalFit(FitMode mode) { SetFit(0, mode); }
    void SetVerticalFit(FitMode mode) { SetFit(1, mode); }

    void OnEnable() override { QueueArrange(); }

protected:
    void Arrange() override;
    int ArrangeOrder() const override { return 0; }

private:
    void SetFit(int axis, FitMode mode);
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine

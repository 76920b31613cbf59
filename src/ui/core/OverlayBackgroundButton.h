#pragma once
// OverlayBackgroundButton: the button under the dimmed area around a box, which closes the box.
// A quick double tap on a button that opens a box would otherwise close the box at once: the
// second tap lands on the new box's background. So a press counts only when it begins after the
// box has settled: after its show animation has ended and at least MinQuietSeconds after the
// show began (unscaled time). A press that began earlier is ignored even if it ends later.
//
// The overlay's animator is taken from the nearest ancestor that has one, when the button is
// created; templates therefore add the animator to the box's root before building the
// background. Without an animator the button behaves as a plain button.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace app {

class OverlayPageAnimator;

class OverlayBackgroundButton : public engine::Button {
public:
    // Seconds from the start of the show during which presses are ignored, whatever the
    // length of the show animation.
    static constexpr double MinQuietSeconds = 0.22;

    // Whether a press beginning now would count.
    bool IsSettled() const;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    engine::Ref<OverlayPageAnimator> _animator;
    engine::Subscription _showStart;
    engine::Subscription _showEnd;
    double _shownAt = 0;        // runtime time of the last show's start
    bool _isShowing = false;    // the show animation runs
    bool _wasShown = false;     // a show has begun at least once
    bool _pressCounts = false;  // the current press began on a settled box
};

}  // namespace app

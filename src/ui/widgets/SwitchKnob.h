#pragma once
// SwitchKnob: makes a toggle look like a switch. The knob sits at the left end of the track
// while the toggle is off and slides to the right end when it is on, following the toggle's
// state however it was set (a tap, or AudioToggleButton keeping several switches in step
// without notifying). The track's "on" colour is the toggle's check mark.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace app {

class SwitchKnob : public engine::Component {
public:
    // `knob` is anchored at the track's left centre; `travel` is how far it moves when on
    // (logical pixels); it slides there in `slideSeconds`.
    SwitchKnob(engine::RectTransform* knob, float travel, float slideSeconds = 0.12f)
        : _knob(knob), _travel(travel), _slideSeconds(slideSeconds) {}

    void Awake() override;
    void LateUpdate() override;

    // Where the knob is, 0 (off) to 1 (on).
    float Position() const { return _position; }

private:
    void Place();

    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::RectTransform> _knob;
    float _travel;
    float _slideSeconds;
    float _position = 0;
    float _left = 0;  // the knob's anchored x when off
};

}  // namespace app

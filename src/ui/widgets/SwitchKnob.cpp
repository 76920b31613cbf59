/*
 * Awake places the knob at the toggle's initial state without a slide; afterwards LateUpdate polls
 * the toggle, moves the 0..1 position towards it and lets Place turn that into an anchored x.
 */
#include "ui/widgets/SwitchKnob.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace app {

void SwitchKnob::Awake() {
    _toggle = GetGameObject().GetComponent<engine::Toggle>();
    // Read before the first Place, which offsets the knob from this value.
    if (_knob) _left = _knob->AnchoredPosition().X;
    _position = _toggle && _toggle->IsOn() ? 1.0f : 0.0f;
    Place();
}

// Unscaled time: the switch answers a tap even while something holds the time scale at 0.
void SwitchKnob::LateUpdate() {
    if (!_toggle || !_knob) return;
    const float target = _toggle->IsOn() ? 1.0f : 0.0f;
    if (_position == target) return;
    const float step =
        _slideSeconds > 0 ? static_cast<float>(engine::Runtime::Current().DeltaTime()) / _slideSeconds : 1;
    // Clamping lands exactly on the target, which the equality test above needs to stop the slide.
    // At 0.12 s, a 0.03 s frame adds 0.25.
    _position = target > _position ? std::min(target, _position + step) : std::max(target, _position - step);
    Place();
}

void SwitchKnob::Place() {
    if (!_knob) return;
    _knob->SetAnchoredPosition({_left + _travel * _position, _knob->AnchoredPosition().Y});
}

}  // namespace app

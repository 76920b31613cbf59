#include "ui/widgets/RateSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace app {

int RateSlider::RateOf(float value) {
    // A value set as rate / 5 is a float a hair above the fifth (0.6f × 5 = 3.0000001); the
    // tolerance keeps it at that rate.
    constexpr double Tolerance = 1e-5;
    const int rate = static_cast<int>(std::ceil(static_cast<double>(value) * 5 - Tolerance));
    return std::clamp(rate, 1, 5);
}

void RateSlider::SetRate(int rate) {
    if (engine::Slider* slider = _slider.Get()) slider->SetValue(static_cast<float>(rate) / 5);
}

void RateSlider::Awake() {
    _slider = GetGameObject().GetComponent<engine::Slider>();
    if (engine::Slider* slider = _slider.Get()) {
        _valueChanged = slider->OnValueChanged.Listen([this](float value) { OnValueChanged(value); });
        // An arrow key gives or takes one star.
        slider->SetKeyStep(1.0f / 5);
    }
}

void RateSlider::OnDestroy() { _valueChanged.Reset(); }

void RateSlider::OnValueChanged(float value) {
    const int rate = RateOf(value);
    if (rate == _rate) return;
    _rate = rate;
    OnRateChanged.Invoke(rate);
}

}  // namespace app

#pragma once
// RateSlider: turns the slider on its object (values 0 to 1) into a rating of one to five stars.
// A value v gives max(ceil(v × 5), 1): the far left is one star, never none, and each fifth of
// the track adds one (0.4 is two stars, anything above it up to 0.6 three). Rate is 0 until the
// slider first reports; OnRateChanged is raised when the rating changes, not on every move. The
// Left and Right keys move the slider by one star.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace app {

class RateSlider : public engine::Component {
public:
    // The rating a slider value stands for (1 to 5).
    static int RateOf(float value);

    int Rate() const { return _rate; }
    // Moves the slider to `rate` / 5, which reports exactly `rate`.
    void SetRate(int rate);

    engine::Event<int> OnRateChanged;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(float value);

    engine::Ref<engine::Slider> _slider;
    engine::Subscription _valueChanged;
    int _rate = 0;
};

}  // namespace app

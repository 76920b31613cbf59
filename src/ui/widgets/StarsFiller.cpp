/*
 * Awake finds the image and subscribes to the slider; each value change recomputes the whole fill
 * from the slider's current value, not from the event's argument.
 */
#include "ui/widgets/StarsFiller.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/RateSlider.h"

namespace app {

void StarsFiller::Awake() {
    _image = GetGameObject().GetComponent<engine::Image>();
    if (engine::Image* image = _image.Get()) image->SetFillAmount(0);
    if (engine::Slider* slider = _rateScroll.Get())
        _valueChanged = slider->OnValueChanged.Listen([this](float) { Fill(); });
}

void StarsFiller::OnDestroy() { _valueChanged.Reset(); }

void StarsFiller::Fill() {
    engine::Image* image = _image.Get();
    engine::Slider* slider = _rateScroll.Get();
    // The cast forces a float division: a rating of 3 fills 0.6.
    if (image && slider) image->SetFillAmount(static_cast<float>(RateSlider::RateOf(slider->Value())) / 5);
}

}  // namespace app

#include "ui/widgets/StarsFiller.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/RateSlider.h"

namespace app {

void StarsFiller::Awake() {
    _image = GetGameObject().GetComponent<engine::Image>();
    if (engine::Image* image = _image.Get()) image->SetFillAmount(0);
    if (engine::Slider* slider = _rateScroll.Get())
        _valueChanged = slider->OnValueChanged.Subscribe([this](float) { Fill(); });
}

void StarsFiller::OnDestroy() {
    if (engine::Slider* slider = _rateScroll.Get()) slider->OnValueChanged.Unsubscribe(_valueChanged);
}

void StarsFiller::Fill() {
    engine::Image* image = _image.Get();
    engine::Slider* slider = _rateScroll.Get();
    if (image && slider) image->SetFillAmount(static_cast<float>(RateSlider::RateOf(slider->Value())) / 5);
}

}  // namespace app

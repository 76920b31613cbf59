#pragma once
// StarsFiller: the star picture of a rating slider. The image on this object is drawn as a
// horizontal fill over its five stars and shows the slider's rating in whole stars
// (RateSlider::RateOf): 0.2 of the width per star, empty until the slider first moves.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace app {

class StarsFiller : public engine::Component {
public:
    // `rateScroll`: the slider it follows (template setting).
    explicit StarsFiller(engine::Slider* rateScroll) : _rateScroll(rateScroll) {}

    void Awake() override;
    void OnDestroy() override;

private:
    void Fill();

    engine::Ref<engine::Slider> _rateScroll;
    engine::Ref<engine::Image> _image;
    engine::Subscription _valueChanged;
};

}  // namespace app

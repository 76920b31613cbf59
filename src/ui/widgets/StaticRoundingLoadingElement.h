#pragma once
// StaticRoundingLoadingElement: a spinning ring whose fill pulses by itself between
// minFillAmount and maxFillAmount, one leg every fillSpeed seconds.

#include "ui/widgets/RoundingLoadingElement.h"

namespace app {

class StaticRoundingLoadingElement : public RoundingLoadingElement {
public:
    explicit StaticRoundingLoadingElement(engine::Image* imageValue, float maxFillAmountValue = 0.8f,
                                          float roundingSpeedValue = 60, float fillSpeedValue = 0.5f,
                                          float minFillAmountValue = 0.05f)
        : RoundingLoadingElement(imageValue, roundingSpeedValue, fillSpeedValue, minFillAmountValue),
          maxFillAmount(maxFillAmountValue) {}

    void StartFillToMax();
    void StartFillToMin();

protected:
    void OnStart() override;

private:
    float maxFillAmount;
};

}  // namespace app

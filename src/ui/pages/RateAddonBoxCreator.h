#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/RateAddonBox.h"

namespace app {

// Registers itself as the rate box's creator when the scene is composed.
class RateAddonBoxCreator : public BaseCreator<RateAddonBoxElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { RateAddonBox::Creator = this; }
    void OnDestroy() override {
        if (RateAddonBox::Creator == this) RateAddonBox::Creator = nullptr;
    }
};

}  // namespace app

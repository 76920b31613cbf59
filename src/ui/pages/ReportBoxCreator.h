#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/ReportBox.h"

namespace app {

// Registers itself as the report box's creator when the scene is composed.
class ReportBoxCreator : public BaseCreator<ReportBoxElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { ReportBox::Creator = this; }
    void OnDestroy() override {
        if (ReportBox::Creator == this) ReportBox::Creator = nullptr;
    }
};

}  // namespace app

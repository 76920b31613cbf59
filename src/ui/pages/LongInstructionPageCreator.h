#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/LongInstructionPage.h"

namespace app {

// Registers itself as the long instruction page's creator when the scene is composed.
class LongInstructionPageCreator : public BaseCreator<LongInstructionPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { LongInstructionPage::Creator = this; }
    void OnDestroy() override {
        if (LongInstructionPage::Creator == this) LongInstructionPage::Creator = nullptr;
    }
};

}  // namespace app

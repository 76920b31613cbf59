#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/ShortInstructionPage.h"

namespace app {

// Registers itself as the short instruction page's creator when the scene is composed.
class ShortInstructionPageCreator : public BaseCreator<ShortInstructionPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { ShortInstructionPage::Creator = this; }
    void OnDestroy() override {
        if (ShortInstructionPage::Creator == this) ShortInstructionPage::Creator = nullptr;
    }
};

}  // namespace app

#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/ConsentPage.h"

namespace app {

// Registers itself as the consent page's creator when the scene is composed.
class ConsentPageCreator : public BaseCreator<ConsentPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { ConsentPage::Creator = this; }
    void OnDestroy() override {
        if (ConsentPage::Creator == this) ConsentPage::Creator = nullptr;
    }
};

}  // namespace app

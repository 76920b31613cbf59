#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/OpenModPage.h"

namespace app {

// Registers itself as the open-mod page's creator when the scene is composed.
class OpenModPageCreator : public BaseCreator<OpenModPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { OpenModPage::Creator = this; }
    void OnDestroy() override {
        if (OpenModPage::Creator == this) OpenModPage::Creator = nullptr;
    }
};

}  // namespace app

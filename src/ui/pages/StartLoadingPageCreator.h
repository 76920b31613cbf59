#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/StartLoadingPage.h"

namespace app {

// Registers itself as the start-loading page's creator when the scene is composed.
class StartLoadingPageCreator : public BaseCreator<StartLoadingPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { StartLoadingPage::Creator = this; }
    void OnDestroy() override {
        if (StartLoadingPage::Creator == this) StartLoadingPage::Creator = nullptr;
    }
};

}  // namespace app

#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/AddonPage.h"

namespace app {

// Registers itself as the add-on page's creator when the scene is composed.
class AddonPageCreator : public BaseCreator<AddonPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { AddonPage::Creator = this; }
    void OnDestroy() override {
        if (AddonPage::Creator == this) AddonPage::Creator = nullptr;
    }
};

}  // namespace app

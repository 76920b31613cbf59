#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/AddonsListPage.h"

namespace app {

// Registers itself as the add-ons list's creator when the scene is composed.
class AddonsListPageCreator : public BaseCreator<AddonsListPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { AddonsListPage::Creator = this; }
    void OnDestroy() override {
        if (AddonsListPage::Creator == this) AddonsListPage::Creator = nullptr;
    }
};

}  // namespace app

#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/CategoriesListPage.h"

namespace app {

// Registers itself as the categories list's creator when the scene is composed.
class CategoriesListPageCreator : public BaseCreator<CategoriesListPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { CategoriesListPage::Creator = this; }
    void OnDestroy() override {
        if (CategoriesListPage::Creator == this) CategoriesListPage::Creator = nullptr;
    }
};

}  // namespace app

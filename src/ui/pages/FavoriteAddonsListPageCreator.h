#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/FavoriteAddonsListPage.h"

namespace app {

// Registers itself as the favourites list's creator when the scene is composed.
class FavoriteAddonsListPageCreator : public BaseCreator<FavoriteAddonsListPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { FavoriteAddonsListPage::Creator = this; }
    void OnDestroy() override {
        if (FavoriteAddonsListPage::Creator == this) FavoriteAddonsListPage::Creator = nullptr;
    }
};

}  // namespace app

#pragma once
// CategoriesListCardPool: lends category cards to the categories lists and takes them back
// (ElementsPool). It stores itself in CategoriesListCard::Pool when it is created.

#include "ui/core/ElementsPool.h"
#include "ui/pages/CategoriesListCardElementsContainer.h"

namespace app {

class CategoriesListCardPool : public ElementsPool<CategoriesListCardElementsContainer> {
public:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace app

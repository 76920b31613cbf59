#pragma once
// CategoriesListCardCreator: makes new category cards for the category card pool by cloning the
// card template; each clone learns its pool (PooledCreator).

#include "ui/core/PooledCreator.h"
#include "ui/pages/CategoriesListCardElementsContainer.h"

namespace app {

class CategoriesListCardCreator : public PooledCreator<CategoriesListCardElementsContainer> {
public:
    using PooledCreator::PooledCreator;
};

}  // namespace app

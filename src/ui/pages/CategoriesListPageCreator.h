#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/CategoriesListPage.h"

namespace app {

// The categories list's creator: registers itself as CategoriesListPage::Creator when the scene is composed.
using CategoriesListPageCreator = RegisteringCreator<CategoriesListPage, CategoriesListPageElementsContainer>;

}  // namespace app

#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/FavoriteAddonsListPage.h"

namespace app {

// The favourites list's creator: registers itself as FavoriteAddonsListPage::Creator when the scene is composed.
using FavoriteAddonsListPageCreator =
    RegisteringCreator<FavoriteAddonsListPage, FavoriteAddonsListPageElementsContainer>;

}  // namespace app

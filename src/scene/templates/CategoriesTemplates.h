#pragma once
// The templates of the categories list: its page container and its category card -- what an
// editor would hold as their prefabs.

#include "engine/core/Template.h"
#include "scene/AnimationSettings.h"

namespace app {

class CategoriesListCardElementsContainer;
class CategoriesListPageElementsContainer;

struct CategoriesTemplates {
    // The top bar, a row of category cards under it, and the add-ons list of the chosen
    // category filling the rest of the screen.
    static engine::Template<CategoriesListPageElementsContainer> CategoriesListPage(
        const AnimationSettings& animations);
    // One category card of the row (the category card pool's template): the category's picture
    // with its name under it; a green frame marks the chosen card.
    static engine::Template<CategoriesListCardElementsContainer> CategoriesListCard();
};

}  // namespace app

/*
 * Publishes the pool in the static CategoriesListCard::Pool while it exists.
 */
#include "ui/pages/CategoriesListCardPool.h"

#include "ui/pages/CategoriesListCard.h"

namespace app {

void CategoriesListCardPool::Awake() { CategoriesListCard::Pool = this; }

void CategoriesListCardPool::OnDestroy() {
    // Cleared only if still ours: a pool registered later keeps its place.
    if (CategoriesListCard::Pool == this) CategoriesListCard::Pool = nullptr;
}

}  // namespace app

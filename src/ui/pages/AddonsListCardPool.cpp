/*
 * Publishes the pool through a static pointer that new cards borrow from.
 */
#include "ui/pages/AddonsListCardPool.h"

#include "ui/pages/AddonsListCard.h"

namespace app {

void AddonsListCardPool::Awake() { AddonsListCard::Pool = this; }

void AddonsListCardPool::OnDestroy() {
    // Another pool may have registered since; its pointer stays.
    if (AddonsListCard::Pool == this) AddonsListCard::Pool = nullptr;
}

}  // namespace app

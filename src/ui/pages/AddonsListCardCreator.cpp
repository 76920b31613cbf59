/*
 * Clones the card template and ties each clone to the pool on this same object.
 */
#include "ui/pages/AddonsListCardCreator.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"

namespace app {

IPool<AddonsListCardElementsContainer>* AddonsListCardCreator::Pool() {
    // A null result is looked up again on the next call, so the pool may be added later.
    if (!_pool) _pool = GetGameObject().GetComponent<IPool<AddonsListCardElementsContainer>>();
    return _pool;
}

AddonsListCardElementsContainer& AddonsListCardCreator::Create() {
    if (!cardTemplate)
        throw engine::InvalidOperationException("AddonsListCardCreator on '" + GetGameObject().Name() +
                                                "' has no card template to clone");
    AddonsListCardElementsContainer& card = cardTemplate.Instantiate(nullptr);
    // Without its pool, SetFree would destroy the card instead of returning it.
    card.SetPool(Pool());
    ++_createdCount;
    return card;
}

}  // namespace app

#pragma once
// AddonsListCardPool: lends add-on cards to the lists and takes them back, so that a list that is
// cleared and filled again reuses its cards instead of cloning new ones. It stores itself in
// AddonsListCard::Pool when it is created; the creator next to it makes new cards when none is
// free (found at the first need, so the two may be added in either order).
//
// A lent card is active; a card given back is deactivated and moved under the pool's own object,
// keeping its local placement, and lent again oldest first. The free list never shrinks.

#include <list>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/core/ICreation.h"
#include "ui/core/IPool.h"
#include "ui/pages/AddonsListCardElementsContainer.h"

namespace app {

class AddonsListCardPool : public engine::Component, public IPool<AddonsListCardElementsContainer> {
public:
    ICreation<AddonsListCardElementsContainer>* Creator() override;
    void SetCreator(ICreation<AddonsListCardElementsContainer>* creator) override { _creator = creator; }

    // The oldest free card, else a new one from the creator; active. Throws
    // InvalidOperationException when a new card is needed and there is no creator.
    AddonsListCardElementsContainer& GetFree() override;
    // Deactivates the card, moves it under the pool and keeps it for the next GetFree. Giving
    // back a free card again does nothing.
    void SetFree(AddonsListCardElementsContainer& toSetFree) override;

    size_t FreeCount() const { return _freeCards.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    std::list<engine::Ref<AddonsListCardElementsContainer>> _freeCards;
    ICreation<AddonsListCardElementsContainer>* _creator = nullptr;
};

}  // namespace app

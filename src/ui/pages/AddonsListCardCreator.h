#pragma once
// AddonsListCardCreator: makes new add-on cards for the card pool by cloning the card template.
// Each clone learns the pool it belongs to, so that it can give itself back. The pool is looked
// up on this object at the first need, so the two may be added in either order.

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "ui/core/ICreation.h"
#include "ui/core/IPool.h"
#include "ui/pages/AddonsListCardElementsContainer.h"

namespace app {

class AddonsListCardCreator : public engine::Component, public ICreation<AddonsListCardElementsContainer> {
public:
    // The card template, set in the editor (when the scene is composed).
    explicit AddonsListCardCreator(engine::Template<AddonsListCardElementsContainer> cardTemplate)
        : cardTemplate(std::move(cardTemplate)) {}

    IPool<AddonsListCardElementsContainer>* Pool() override;
    void SetPool(IPool<AddonsListCardElementsContainer>* pool) override { _pool = pool; }

    // A clone of the template at the scene root, active, with this creator's pool. Throws
    // InvalidOperationException when no template was set.
    AddonsListCardElementsContainer& Create() override;

    // Cards made so far; the pool reuses them, so this grows only while lists grow.
    size_t CreatedCount() const { return _createdCount; }

private:
    engine::Template<AddonsListCardElementsContainer> cardTemplate;
    IPool<AddonsListCardElementsContainer>* _pool = nullptr;
    size_t _createdCount = 0;
};

}  // namespace app

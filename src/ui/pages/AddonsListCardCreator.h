#pragma once
// AddonsListCardCreator: makes new add-on cards for the card pool by cloning the card template.
// Each clone learns the pool it belongs to, so that it can give itself back. The pool is looked
// up on this object at the first need, so the two may be added in either order.

#include "ui/core/PooledCreator.h"
#include "ui/pages/AddonsListCardElementsContainer.h"

namespace app {

class AddonsListCardCreator : public PooledCreator<AddonsListCardElementsContainer> {
public:
    using PooledCreator::PooledCreator;
};

}  // namespace app

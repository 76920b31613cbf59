#pragma once
// AddonsListCardPool: lends add-on cards to the lists and takes them back (ElementsPool). It
// stores itself in AddonsListCard::Pool when it is created.

#include "ui/core/ElementsPool.h"
#include "ui/pages/AddonsListCardElementsContainer.h"

namespace app {

class AddonsListCardPool : public ElementsPool<AddonsListCardElementsContainer> {
public:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace app

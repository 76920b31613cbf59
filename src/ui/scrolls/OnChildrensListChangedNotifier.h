#pragma once
// OnChildrensListChangedNotifier: raises OnChildrensListChanged whenever the engine reports
// that its object's list of direct children changed (a child added, removed or moved).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace app {

class OnChildrensListChangedNotifier : public engine::Component {
public:
    engine::Event<> OnChildrensListChanged;

    void OnChildrenChanged() override {
        if (OnChildrensListChanged.HasListeners()) OnChildrensListChanged.Invoke();
    }
};

}  // namespace app

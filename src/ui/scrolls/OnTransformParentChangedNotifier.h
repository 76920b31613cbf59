#pragma once
// OnTransformParentChangedNotifier: raises OnParentChanged whenever the engine reports that its
// object's parent changed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace app {

namespace detail {
// Takes the engine's notification under another name, so that the notifier's event can carry
// the notification's own name.
class ParentChangeListener : public engine::Component {
public:
    void OnParentChanged() final { ParentChanged(); }

protected:
    virtual void ParentChanged() = 0;
};
}  // namespace detail

class OnTransformParentChangedNotifier : public detail::ParentChangeListener {
public:
    engine::Event<> OnParentChanged;

protected:
    void ParentChanged() override { OnParentChanged.Invoke(); }
};

}  // namespace app

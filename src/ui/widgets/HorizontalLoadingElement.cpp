/*
 * Rotates a row's children on a timer, as one cancellable run that starts with the component or on
 * a later enable and is cancelled on disable or destroy.
 */
#include "ui/widgets/HorizontalLoadingElement.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"

namespace app {

void HorizontalLoadingElement::Start() {
    _started = true;
    StartCycle();
}

void HorizontalLoadingElement::OnEnable() {
    // An enable before Start does nothing, since Start begins the first cycle; the running check
    // prevents a second one.
    if (_started && !_cancellationToken.IsRunning()) StartCycle();
}

void HorizontalLoadingElement::OnDisable() { _cancellationToken.Cancel(); }

void HorizontalLoadingElement::OnDestroy() { _cancellationToken.Cancel(); }

void HorizontalLoadingElement::StartCycle() {
    _cancellationToken.Run(engine::Ref<HorizontalLoadingElement>(this), &HorizontalLoadingElement::Cycle,
                           static_cast<int>(_cooldown * 1000));
}

engine::Task<> HorizontalLoadingElement::Cycle(WorkOwner<engine::Ref<HorizontalLoadingElement>> owner,
                                               int cooldownMilliseconds) {
    // The component may be gone when a wait ends; it is reached only through its owner.
    while (HorizontalLoadingElement* self = owner.Get()) {
        engine::GameObject& row = self->GetGameObject();
        // Children A, B, C become C, A, B, at once and then after each wait; an empty row is
        // skipped.
        if (row.ChildCount() > 0) row.GetChild(row.ChildCount() - 1).SetAsFirstSibling();
        co_await engine::Delay(cooldownMilliseconds, owner.Token());
    }
}

}  // namespace app

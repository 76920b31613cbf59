/*
 * Rotates a row of children with a coroutine that waits between steps. Start launches the first
 * cycle, OnDisable cancels it, and OnEnable launches another; the cancellation source doubles as
 * the sign that a cycle is running.
 */
#include "ui/widgets/HorizontalLoadingElement.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"

namespace app {

void HorizontalLoadingElement::Start() {
    _started = true;
    StartCycle();
}

void HorizontalLoadingElement::OnEnable() {
    // An enable that comes before Start does nothing, since Start launches that first cycle
    // itself.
    if (_started && !_cancellationToken) StartCycle();
}

void HorizontalLoadingElement::OnDisable() {
    if (_cancellationToken) _cancellationToken->Cancel();
    _cancellationToken.reset();
}

void HorizontalLoadingElement::OnDestroy() {
    if (_cancellationToken) _cancellationToken->Cancel();
}

void HorizontalLoadingElement::StartCycle() {
    _cancellationToken = std::make_unique<engine::CancellationTokenSource>();
    // After a quick hide and show, cycle 1 may end when cycle 2 already runs; its number no longer
    // matches, so it leaves the new source alone.
    engine::FireAndForget(Cycle(_cancellationToken->Token(), ++_generation));
}

engine::Task<> HorizontalLoadingElement::Cycle(engine::CancellationToken token, unsigned generation) {
    // The component may be gone when a wait ends; it is reached only through this reference.
    engine::Ref<HorizontalLoadingElement> self(this);
    try {
        for (;;) {
            engine::GameObject& row = self->GetGameObject();
            // Children A, B, C become C, A, B.
            if (row.ChildCount() > 0) row.GetChild(row.ChildCount() - 1).SetAsFirstSibling();
            co_await engine::Delay(static_cast<int>(_cooldown * 1000), token);
            if (token.IsCancellationRequested()) break;
        }
    } catch (const engine::OperationCanceled&) {
        // Destroyed: the cycle ends quietly.
    }
    if (auto* alive = self.Get(); alive && alive->_generation == generation) alive->_cancellationToken.reset();
}

}  // namespace app

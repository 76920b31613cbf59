#pragma once
// HorizontalLoadingElement: a row of children that cycles by one place every _cooldown seconds
// (the last child moves to the front), from the start of the component until it is destroyed.
// While the row is hidden (the component disabled) the cycle rests, with no timer pending, and
// it goes on when the row shows again: a list keeps one such row in every card it made, hidden
// once the card's picture is in.

#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace app {

class HorizontalLoadingElement : public engine::Component {
public:
    explicit HorizontalLoadingElement(float cooldownSeconds = 0.5f) : _cooldown(cooldownSeconds) {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartCycle();
    engine::Task<> Cycle(engine::CancellationToken token, unsigned generation);

    float _cooldown;  // seconds
    std::unique_ptr<engine::CancellationTokenSource> _cancellationToken;
    bool _started = false;
    unsigned _generation = 0;  // the cycle running now; an ended one clears only its own source
};

}  // namespace app

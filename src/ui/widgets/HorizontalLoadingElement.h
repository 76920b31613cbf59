#pragma once
// HorizontalLoadingElement: a row of children that cycles by one place every _cooldown seconds
// (the last child moves to the front), from the start of the component until it is destroyed.

#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace app {

class HorizontalLoadingElement : public engine::Component {
public:
    explicit HorizontalLoadingElement(float cooldownSeconds = 0.5f) : _cooldown(cooldownSeconds) {}

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> Cycle(engine::CancellationToken token);

    float _cooldown;  // seconds
    std::unique_ptr<engine::CancellationTokenSource> _cancellationToken;
};

}  // namespace app

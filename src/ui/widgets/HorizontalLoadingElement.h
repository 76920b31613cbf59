#pragma once
// HorizontalLoadingElement: a row of children that cycles by one place every _cooldown seconds
// (the last child moves to the front), from the start of the component until it is destroyed.
// While the row is hidden (the component disabled) the cycle rests, with no timer pending, and
// it goes on when the row shows again: a list keeps one such row in every card it made, hidden
// once the card's picture is in.
//
// The cycle is a run of a PageWork: hiding the row or destroying it cancels the run, whose wait
// ends at once, quietly, without touching the row again.

#include "base/PageWork.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
    static engine::Task<> Cycle(WorkOwner<engine::Ref<HorizontalLoadingElement>> owner, int cooldownMilliseconds);

    float _cooldown;  // seconds
    PageWork _cancellationToken;
    bool _started = false;
};

}  // namespace app

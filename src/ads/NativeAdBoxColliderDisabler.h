#pragma once
// NativeAdBoxColliderDisabler: the guard of one widget of a native ad. It sits on an object of
// its own, as large as the widget and beside it, and counts the app's elements that overlap it
// while drawn at the same level or above the ad (objects on the native-disabler layer whose
// root canvas sorts at or above the widget's). While any does, the widget's own box collider --
// the one the network reads the ad's clicks through -- is off, so a tap meant for a box over
// the list never becomes an ad click. BoxColliderSizeFitterToTransformSize sizes a collider to
// its rectangle once, when it starts.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
}

namespace app {

class NativeAdBoxColliderDisabler final : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> DependentCollider;

    std::int32_t CountOfDisablers() const { return _countOfDisablers; }
    // The dependent collider is enabled exactly when the count is 0.
    void SetCountOfDisablers(std::int32_t count);

    void Start() override;
    void OnDestroy() override;

private:
    bool IsCollidedWithDisabler(engine::BoxCollider& other) const;

    std::int32_t _countOfDisablers = 0;
    engine::Subscription _begin, _end;
};

class BoxColliderSizeFitterToTransformSize final : public engine::Component {
public:
    void Start() override;
};

}  // namespace app

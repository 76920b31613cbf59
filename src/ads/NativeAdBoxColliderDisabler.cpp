/*
 * Switches a native ad widget's collider off while other elements cover it. Start sizes the
 * guard's own collider to the widget and subscribes to its contacts; each contact that passes
 * IsCollidedWithDisabler moves a count, and the count decides the widget collider's state.
 */
#include "ads/NativeAdBoxColliderDisabler.h"

#include "ads/AdmobController.h"
#include "ads/AdsController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app {

void NativeAdBoxColliderDisabler::SetCountOfDisablers(std::int32_t count) {
    _countOfDisablers = count;
    // With two boxes over the widget the count goes 0, 1, 2; when one leaves it is 1 and the
    // collider stays off until the other leaves too.
    if (auto* dependent = DependentCollider.Get()) dependent->SetEnabled(count == 0);
}

void NativeAdBoxColliderDisabler::Start() {
    auto* own = GetGameObject().GetComponent<engine::BoxCollider>();
    auto* dependent = DependentCollider.Get();
    if (own && dependent) {
        const auto size = engine::RectTransform::Of(dependent->GetGameObject()).GetRect();
        own->SetSize({size.Width, size.Height});
    }
    // Sets the starting state before any contact is counted; without an own collider the widget
    // simply stays enabled.
    SetCountOfDisablers(0);
    if (!own) return;
    _begin = own->OnContactBegin.Listen([this](engine::BoxCollider& other) {
        if (IsCollidedWithDisabler(other)) SetCountOfDisablers(_countOfDisablers + 1);
    });
    // Both ends use the same test, so a box's layer and sorting order must not change during
    // contact, or the count loses its balance.
    _end = own->OnContactEnd.Listen([this](engine::BoxCollider& other) {
        if (IsCollidedWithDisabler(other)) SetCountOfDisablers(_countOfDisablers - 1);
    });
}

void NativeAdBoxColliderDisabler::OnDestroy() {
    _begin.Reset();
    _end.Reset();
}

// The setting holds a layer number, compared with the other collider's layer as a plain number.
bool NativeAdBoxColliderDisabler::IsCollidedWithDisabler(engine::BoxCollider& other) const {
    auto* ads = AdsController::Instance();
    // Without AdMob nothing counts as a disabler.
    if (!ads || !ads->AdmobController()) return false;
    if (other.Layer() != ads->AdmobController()->Parameters.NativeDisablerLayer) return false;
    if (!engine::RectTransform::Find(other.GetGameObject())) return false;
    auto* dependent = DependentCollider.Get();
    if (!dependent) return false;
    engine::Canvas* adCanvas = engine::Canvas::RootCanvasOf(dependent->GetGameObject());
    engine::Canvas* otherCanvas = engine::Canvas::RootCanvasOf(other.GetGameObject());
    if (!adCanvas || !otherCanvas) return false;
    // Equal orders count as covering: for an ad at 5, a box at 5 or 6 disables it and one at 4
    // does not.
    return adCanvas->SortingOrder() <= otherCanvas->SortingOrder();
}

void BoxColliderSizeFitterToTransformSize::Start() {
    auto* collider = GetGameObject().GetComponent<engine::BoxCollider>();
    if (!collider) return;
    const auto rect = engine::RectTransform::Of(GetGameObject()).GetRect();
    collider->SetSize({rect.Width, rect.Height});
}

}  // namespace app

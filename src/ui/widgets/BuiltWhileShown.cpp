/*
 * Ties the life of a built part to its object's enabled state.
 */
#include "ui/widgets/BuiltWhileShown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace app {

void BuiltWhileShown::OnEnable() {
    if (!_part && _build) _part = _build(engine::RectTransform::Of(GetGameObject()));
}

void BuiltWhileShown::OnDisable() {
    if (engine::GameObject* part = _part.Get()) engine::GameObject::Destroy(*part);
    // Cleared at once, so the next OnEnable builds a new part.
    _part = nullptr;
}

}  // namespace app

/*
 * Works out which state a widget is in and the tint that goes with it. Nothing is stored but the
 * pressed flag, which the pointer handlers set and clear; the rest is asked of the canvas groups
 * and the event system on each call. The widget registers itself as its target graphic's tint
 * source.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A target set before Awake is kept.
void Selectable::Awake() {
    if (!_target)
        if (auto* graphic = GetGameObject().GetComponent<Graphic>()) SetTargetGraphic(graphic);
}

// The old graphic is released before the new one is attached, so setting the same graphic again
// leaves it attached.
void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = _target.Get()) old->SetTintSource(nullptr);
    _target = Ref<Graphic>(graphic);
    if (graphic) graphic->SetTintSource(this);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::InteractableInHierarchy(GetGameObject());
}

bool Selectable::IsSelected() const {
    const EventSystem* events = EventSystem::Current();
    return events && events->CurrentSelected() == &GetGameObject();
}

bool Selectable::IsHovered() const {
    const EventSystem* events = EventSystem::Current();
    return events && events->HoveredObject() == &GetGameObject();
}

// The first match wins: a disabled widget shows Disabled even while pressed, and a press hides
// selection and hover.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (ShowsSelection() && IsSelected()) return State::Selected;
    if (IsHovered()) return State::Highlighted;
    return State::Normal;
}

Color Selectable::CurrentTint() const {
    Color c = _colors.Normal;
    switch (CurrentState()) {
        case State::Normal:
            c = _colors.Normal;
            break;
        case State::Highlighted:
            c = _colors.Highlighted;
            break;
        case State::Pressed:
            c = _colors.Pressed;
            break;
        case State::Selected:
            c = _colors.Selected;
            break;
        case State::Disabled:
            c = _colors.Disabled;
            break;
    }
    const float m = _colors.ColorMultiplier;
    // Alpha is scaled too, so a multiplier below 1 also makes the graphic more transparent.
    return {c.R * m, c.G * m, c.B * m, c.A * m};
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    if (IsInteractable()) _pressed = true;
}

// Clears the flag even if the widget was disabled during the press.
void Selectable::OnPointerUp(PointerEventData& /*data*/) { _pressed = false; }

void Selectable::OnDisable() { _pressed = false; }

}  // namespace engine

/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the click area's length, then a value, and goes through SetValue;
 * changes made in Set refresh the visuals before listeners are told.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    // Set returns early when the value still fits, yet its fraction of the range may differ, hence
    // the separate refresh.
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    // Ordering the limits allows a range whose min is above its max, which std::clamp itself does
    // not accept.
    float v = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (_max == _min) return 0;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) { SetValue(_min + (_max - _min) * value); }

void Slider::SetFillRect(RectTransform* rect) {
    _fill = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handle = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = AxisIndex();
    const float v = NormalizedValue();
    if (RectTransform* fill = _fill.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // At 0.3 a reversed fill spans 0.7..1, an ordinary one 0..0.3.
        if (Reversed())
            Coord(min, axis) = 1 - v;
        else
            Coord(max, axis) = v;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handle.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        Coord(min, axis) = Coord(max, axis) = Reversed() ? 1 - v : v;
        handle->SetAnchors(min, max);
    }
}

// The parent is measured because the handle and the fill themselves move with the value.
RectTransform* Slider::ClickRect() const {
    if (RectTransform* h = _handle.Get(); h && h->Parent()) return h->Parent();
    if (RectTransform* f = _fill.Get(); f && f->Parent()) return f->Parent();
    return &GetRectTransform();
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = ClickRect();
    const int axis = AxisIndex();
    const Rect r = area->GetRect();
    const float length = Coord(r.Size(), axis);
    if (length <= 0) return;
    // Taking off the grab offset keeps the handle under the pointer without a jump. A point 150
    // along a length of 200 gives 0.75.
    const Vector2 local = area->ScreenPointToLocalPoint(data.Position) - r.Min() - _offset;
    const float t = std::clamp(Coord(local, axis) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _offset = {0, 0};
    // Pressing on the handle grabs it where it was pressed; pressing elsewhere jumps there.
    if (RectTransform* handle = _handle.Get(); handle && handle->ContainsScreenPoint(data.Position)) {
        _offset = handle->ScreenPointToLocalPoint(data.Position) - handle->GetRect().Center();
        return;
    }
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(data);
}

// Without the threshold the handle follows the first small movement.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.UseDragThreshold = false; }

float Slider::KeyStep() const {
    if (_keyStep > 0) return _keyStep;
    return _wholeNumbers ? 1.0f : (_max - _min) / 10;
}

bool Slider::OnArrowKey(ArrowKey key) {
    if (AxisIndex() != 0 || !IsActiveAndEnabled() || !IsInteractable()) return false;
    // Reversal swaps the keys: Right then steps towards the minimum.
    const bool towardsMax = (key == ArrowKey::Right) != Reversed();
    SetValue(_value + (towardsMax ? KeyStep() : -KeyStep()));
    return true;
}

}  // namespace engine

#pragma once
// Slider: a value between MinValue and MaxValue (0..1 by default) set by pressing or dragging
// along its track. The fill rectangle stretches from the track's start to the value and the
// handle sits at the value (both inside their parents, the fill area and the handle area).
// Left and Right move a horizontal slider's value by KeyStep towards their side of the screen.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/ArrowKeyHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler, public IArrowKeyHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }  // default false
    void SetWholeNumbers(bool value);
    Direction GetDirection() const { return _direction; }  // default LeftToRight
    void SetDirection(Direction direction);

    float Value() const { return _value; }
    // Clamped to the range (and rounded for whole numbers); raises OnValueChanged on a change.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Event<float> OnValueChanged;
    // What an arrow key adds or takes away, in value units; default a tenth of the range (1 with
    // whole numbers).
    float KeyStep() const;
    void SetKeyStep(float step) { _keyStep = step; }

    RectTransform* FillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    bool OnArrowKey(ArrowKey key) override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int AxisIndex() const {
        return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
    RectTransform* ClickRect() const;

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    float _keyStep = 0;  // 0: the default
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fill, _handle;
    Vector2 _offset;
};

}  // namespace engine

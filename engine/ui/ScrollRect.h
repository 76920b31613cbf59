#pragma once
// ScrollRect: a scroll view. The content rectangle moves inside the viewport (the rectangle
// that clips it, this object's own one by default) along the enabled axes, by dragging, by the
// wheel and, after a drag, by inertia.
//
// Movement types: Unrestricted lets the content go anywhere; Elastic lets a drag pull it past
// its ends with growing resistance and springs it back (Elasticity is the spring's time in
// seconds); Clamped never lets it leave. With inertia the content keeps the velocity of the
// drag after release and slows down by DecelerationRate per second (the fraction of the
// velocity left after one second). Positions and velocities are in the viewport's units.
//
// The wheel, a touchpad and the scroll keys glide: each step sets the velocity that carries the
// content its distance under the same deceleration, so that it moves smoothly, several quick
// steps add up, and an elastic end is passed a little and springs back. Without inertia they
// move the content at once. Keys scroll vertical views only: a line is LineStep pixels, a page
// seven eighths of the view; Home and End put the content at its ends at once, ending any glide.
//
// While the content glides or springs back, the scroll view asks the runtime for frames.
//
// The normalized position is 0..1 per axis: 0 shows the left (bottom) end, 1 the right (top)
// end. OnValueChanged reports it whenever the content, the viewport or their sizes changed,
// once a frame in LateUpdate (using unscaled time).
//
// The drag handlers are virtual: a subclass may take over a drag and call the base handlers
// when it wants the ordinary behaviour.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/KeyScrollHandler.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public IKeyScrollHandler {
public:
    static constexpr float LineStep = 120;  // logical pixels a line key scrolls

    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // The clipping rectangle; null means this object's own rectangle.
    RectTransform* Viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    RectTransform& ViewRect() const;

    bool Horizontal() const { return _horizontal; }  // default true
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }  // default true
    void SetVertical(bool value) { _vertical = value; }
    MovementType Movement() const { return _movementType; }  // default Elastic
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }  // seconds, default 0.1
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }  // default true
    void SetInertia(bool value) { _inertia = value; }
    float DecelerationRate() const { return _decelerationRate; }  // 0..1, default 0.135
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    float ScrollSensitivity() const { return _scrollSensitivity; }  // wheel pixels per pixel, default 1
    void SetScrollSensitivity(float value) { _scrollSensitivity = value; }

    Vector2 Velocity() const { return _velocity; }  // viewport units per second
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {0, 0}; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    Event<Vector2> OnValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    bool OnKeyScroll(ScrollKey key) override;
    // Moves the content by `distance` (viewport units, along the enabled axes) in a glide, or at
    // once without inertia.
    void Glide(Vector2 distance);
    // Moves the content at once, along the enabled axes, by the least that brings `target` (a
    // rectangle inside the content) within the viewport, with `margin` logical pixels to spare
    // where the viewport has room; a target larger than the viewport shows its top (left) edge.
    // Stops any glide. Returns whether the content moved. An unrestricted view has no ends and is
    // left alone (its owner, such as a snapping strip, decides where it rests).
    bool ScrollIntoView(const RectTransform& target, float margin = 0);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    // Moves the content, only along the enabled axes.
    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void SetNormalizedPositionOnAxis(float value, int axis);
    // Refreshes the view and content bounds (viewport space).
    void UpdateBounds();
    // How far the content, moved by `delta`, would be outside what the movement type allows.
    Vector2 CalculateOffset(Vector2 delta) const;
    const Rect& ViewBounds() const { return _viewBounds; }
    const Rect& ContentBounds() const { return _contentBounds; }

private:
    Rect ContentBoundsInView() const;
    void UpdatePrevious();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1;

    Vector2 _velocity;
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Rect _viewBounds, _contentBounds;
    Rect _prevViewBounds, _prevContentBounds;
    Vector2 _prevPosition;
    bool _hasPrevious = false;
};

}  // namespace engine

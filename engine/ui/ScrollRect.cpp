/*
 * Moves a content rectangle within a view in answer to drags, wheel steps, keys and its own
 * velocity. The input handlers refresh the cached bounds, then either place the content at once or
 * set a velocity that LateUpdate turns into movement. Both bounds are held in the view's local
 * space and CalculateOffset works from them alone, so UpdateBounds has to run first whenever the
 * content or the view may have changed. LateUpdate also springs stretched content back, measures
 * the speed of a drag and reports changes against the state recorded earlier.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The critically damped spring that eases a value towards a target over roughly `smoothTime`
// seconds, carrying its velocity between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x and stays within 0..1 for x >= 0, so a long frame cannot make the spring
    // blow up. With smoothTime 0.1 and a frame of 0.016 s, x is 0.32 and the result about 0.726.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
    }
    return output;
}

// How far an elastic drag moves the content when the pointer pulls it `overStretching` past an
// end: it approaches the view size but never reaches it.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The factor 1 - 1 / (k + 1) rises from 0 towards 1 as the pull grows. In a view of 1000, a
    // pull of 200 gives about 99 and a pull of 1000 about 355.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A content smaller than the view counts as the view's size, grown away from its pivot, so
// that it cannot be scrolled at all.
void AdjustBounds(const Rect& view, Vector2 pivot, Vector2& size, Vector2& center) {
    // A positive excess is room the content leaves in the view. With a view 1000 high, a content
    // 400 high and pivot 1, the excess is 600 and the center drops by 300, so the top edge stays
    // put and the bottom edge takes all the growth.
    const Vector2 excess = view.Size() - size;
    if (excess.X > 0) {
        center.X -= excess.X * (pivot.X - 0.5f);
        size.X = view.Width;
    }
    if (excess.Y > 0) {
        center.Y -= excess.Y * (pivot.Y - 0.5f);
        size.Y = view.Height;
    }
}

Rect FromCenter(Vector2 center, Vector2 size) { return {center.X - size.X / 2, center.Y - size.Y / 2, size.X, size.Y}; }

}  // namespace

// Forgetting the previous state makes the next LateUpdate record the new content as its baseline
// without raising OnValueChanged.
void ScrollRect::SetContent(RectTransform* content) {
    _content = Ref<RectTransform>(content);
    _hasPrevious = false;
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = Ref<RectTransform>(viewport);
    _hasPrevious = false;
}

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* v = _viewport.Get()) return *v;
    return GetRectTransform();
}

void ScrollRect::OnEnable() { _hasPrevious = false; }

// Ends a drag in progress: further OnDrag calls do nothing until OnBeginDrag runs again.
void ScrollRect::OnDisable() {
    _dragging = false;
    _scrolling = false;
    _velocity = {0, 0};
}

Rect ScrollRect::ContentBoundsInView() const {
    const RectTransform* content = _content.Get();
    if (!content) return {};
    const RectTransform& view = ViewRect();
    // Going through world space means the content need not be a direct child of the view.
    const Matrix2D toView = view.WorldToLocal() * content->LocalToWorld();
    return toView.TransformRect(content->GetRect());
}

// Reads both rectangles afresh, since layout may have changed them. The content bounds are grown
// to at least the view's size, which other methods rely on: the hidden length is then not
// negative, and a gap can open at only one end of an axis.
void ScrollRect::UpdateBounds() {
    _viewBounds = ViewRect().GetRect();
    _contentBounds = ContentBoundsInView();
    RectTransform* content = _content.Get();
    if (!content) return;
    Vector2 size = _contentBounds.Size();
    Vector2 center = _contentBounds.Center();
    const Vector2 pivot = content->Pivot();
    AdjustBounds(_viewBounds, pivot, size, center);
    _contentBounds = FromCenter(center, size);
    if (_movementType != MovementType::Clamped) return;

    // A content that shrank may now leave a gap at an end; clamped content is moved back.
    Vector2 delta{0, 0};
    if (_viewBounds.XMax() > _contentBounds.XMax())
        delta.X = std::min(_viewBounds.XMin() - _contentBounds.XMin(), _viewBounds.XMax() - _contentBounds.XMax());
    else if (_viewBounds.XMin() < _contentBounds.XMin())
        delta.X = std::max(_viewBounds.XMin() - _contentBounds.XMin(), _viewBounds.XMax() - _contentBounds.XMax());
    if (_viewBounds.YMin() < _contentBounds.YMin())
        delta.Y = std::max(_viewBounds.YMin() - _contentBounds.YMin(), _viewBounds.YMax() - _contentBounds.YMax());
    else if (_viewBounds.YMax() > _contentBounds.YMax())
        delta.Y = std::min(_viewBounds.YMin() - _contentBounds.YMin(), _viewBounds.YMax() - _contentBounds.YMax());
    if (delta.X * delta.X + delta.Y * delta.Y > std::numeric_limits<float>::epsilon()) {
        if (!_horizontal) delta.X = 0;
        if (!_vertical) delta.Y = 0;
        center = center + delta;
        AdjustBounds(_viewBounds, pivot, size, center);
        _contentBounds = FromCenter(center, size);
    }
}

// Returns the move that brings the shifted content back to the edge it left, or zero on an axis
// that is locked or shows no gap. With a view 0..100 and a content -50..150 moved by 70, the
// content would lie at 20..220; minOffset is -20, and adding it closes the gap on the left.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (_movementType == MovementType::Unrestricted) return offset;
    if (_horizontal) {
        const float minOffset = _viewBounds.XMin() - (_contentBounds.XMin() + delta.X);
        const float maxOffset = _viewBounds.XMax() - (_contentBounds.XMax() + delta.X);
        // The tolerance keeps rounding errors from counting as a gap, which would keep the spring
        // and the frame requests going.
        if (minOffset < -0.001f)
            offset.X = minOffset;
        else if (maxOffset > 0.001f)
            offset.X = maxOffset;
    }
    if (_vertical) {
        const float minOffset = _viewBounds.YMin() - (_contentBounds.YMin() + delta.Y);
        const float maxOffset = _viewBounds.YMax() - (_contentBounds.YMax() + delta.Y);
        if (maxOffset > 0.001f)
            offset.Y = maxOffset;
        else if (minOffset < -0.001f)
            offset.Y = minOffset;
    }
    return offset;
}

// Drags, glides, keys and ScrollIntoView place the content through here, so an override sees them;
// SetNormalizedPositionOnAxis sets the position itself.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal) position.X = current.X;
    if (!_vertical) position.Y = current.Y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    // The cached bounds must follow the content, or the next CalculateOffset would work from its
    // old place.
    UpdateBounds();
}

// ---- pointer -------------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) { _velocity = {0, 0}; }

// Stores the cursor and content positions that the whole drag is measured from. When it returns
// early, _dragging is not set and OnDrag ignores the moves that follow.
void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !_content) return;
    UpdateBounds();
    _pointerStartLocalCursor = ViewRect().ScreenPointToLocalPoint(data.Position);
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

// Measures from the start of the drag, not from the last event, so rounding does not build up and
// stretched content retraces its path as the pointer returns.
void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !IsActiveAndEnabled() || !_content) return;
    const Vector2 localCursor = ViewRect().ScreenPointToLocalPoint(data.Position);
    UpdateBounds();
    Vector2 position = _contentStartPosition + (localCursor - _pointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // Puts the content at its end; the elastic branch then lets part of the pull through. Pulled
    // up 200 too far in a view 1000 high, offset.Y is -200, and the content goes back 200, then
    // forward about 99.
    position = position + offset;
    if (_movementType == MovementType::Elastic) {
        if (offset.X != 0) position.X -= RubberDelta(offset.X, _viewBounds.Width);
        if (offset.Y != 0) position.Y -= RubberDelta(offset.Y, _viewBounds.Height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !_content) return;
    UpdateBounds();
    Vector2 delta = data.ScrollDelta;
    // A wheel turned on the axis that does not scroll scrolls the one that does.
    if (_vertical && !_horizontal) {
        if (std::fabs(delta.X) > std::fabs(delta.Y)) delta.Y = delta.X;
        delta.X = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.Y) > std::fabs(delta.X)) delta.X = delta.Y;
        delta.Y = 0;
    }
    // Holds until the end of the next LateUpdate, which makes the spring three times slower while
    // it is set.
    _scrolling = true;
    Glide(delta * _scrollSensitivity);
}

// Returns true once the key is taken, even when the content is already at that end.
bool ScrollRect::OnKeyScroll(ScrollKey key) {
    if (!IsActiveAndEnabled() || !_content || !_vertical) return false;
    UpdateBounds();
    // Positive moves the content up: further down a list that starts at the top.
    float distance = 0;
    switch (key) {
        case ScrollKey::LineUp:
            distance = -LineStep;
            break;
        case ScrollKey::LineDown:
            distance = LineStep;
            break;
        case ScrollKey::PageUp:
            // A page keeps an eighth of the view in sight: a height of 800 moves 700 and leaves
            // 100 overlapping.
            distance = -_viewBounds.Height * 0.875f;
            break;
        case ScrollKey::PageDown:
            distance = _viewBounds.Height * 0.875f;
            break;
        case ScrollKey::Home:
            // Makes the top edges meet. If the content's top is 300 above the view's, distance is
            // -300 and the content comes down.
            distance = _viewBounds.YMax() - _contentBounds.YMax();
            break;
        case ScrollKey::End:
            distance = _viewBounds.YMin() - _contentBounds.YMin();
            break;
    }
    if (key == ScrollKey::Home || key == ScrollKey::End) {
        // The whole way at once, replacing any glide: a key that goes to an end is there.
        _velocity = {0, 0};
        if (RectTransform* content = _content.Get(); content && distance != 0)
            SetContentAnchoredPosition(content->AnchoredPosition() + Vector2{0, distance});
        return true;
    }
    Glide({0, distance});
    return true;
}

bool ScrollRect::ScrollIntoView(const RectTransform& target, float margin) {
    RectTransform* content = _content.Get();
    if (!IsActiveAndEnabled() || !content || _movementType == MovementType::Unrestricted) return false;
    UpdateBounds();
    const RectTransform& view = ViewRect();
    const Rect box = (view.WorldToLocal() * target.LocalToWorld()).TransformRect(target.GetRect());
    // On each axis: the move d that puts [low + d, high + d] inside the view less the margin. The
    // edge applied last wins when the target does not fit: the top (high y), or the left.
    auto moveOnto = [margin](float low, float high, float viewLow, float viewHigh, bool highEdgeWins) {
        // The margin gives way when room is short: at most half the spare length is used, and none
        // when the target is larger than the view. A view of 100 and a target of 90 with margin 20
        // leave 5 on each side. The margin must not be negative, as std::clamp needs ordered
        // limits.
        const float m = std::clamp((viewHigh - viewLow - (high - low)) / 2, 0.0f, margin);
        float d = 0;
        auto fitLow = [&] {
            if (low + d < viewLow + m) d = viewLow + m - low;
        };
        auto fitHigh = [&] {
            if (high + d > viewHigh - m) d = viewHigh - m - high;
        };
        // With a view 0..100, m at 10 and a target 130..150, only fitHigh acts: d becomes -60 and
        // the target lands at 70..90.
        if (highEdgeWins) {
            fitLow();
            fitHigh();
        } else {
            fitHigh();
            fitLow();
        }
        return d;
    };
    Vector2 delta{0, 0};
    if (_horizontal) delta.X = moveOnto(box.XMin(), box.XMax(), _viewBounds.XMin(), _viewBounds.XMax(), false);
    if (_vertical) delta.Y = moveOnto(box.YMin(), box.YMax(), _viewBounds.YMin(), _viewBounds.YMax(), true);
    // Cleared before the early return, so a glide ends even when the target is already in view.
    _velocity = {0, 0};
    if (delta == Vector2{0, 0}) return false;
    Vector2 position = content->AnchoredPosition() + delta;
    // The move must not open a gap at an end of the content, so a target close to the end may get
    // less margin than asked for.
    position = position + CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    return true;
}

void ScrollRect::Glide(Vector2 distance) {
    RectTransform* content = _content.Get();
    if (!content) return;
    if (!_horizontal) distance.X = 0;
    if (!_vertical) distance.Y = 0;
    if (distance == Vector2{0, 0}) return;
    // The travel formula needs a rate strictly between 0 and 1: at 0 the logarithm is infinite, at
    // 1 it is zero.
    const bool decelerates = _decelerationRate > 0 && _decelerationRate < 1;
    if (!_inertia || !decelerates) {
        Vector2 position = content->AnchoredPosition() + distance;
        if (_movementType == MovementType::Clamped)
            position = position + CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
        return;
    }
    // Under v(t) = v0 * rate^t the content travels v0 / -ln(rate) in all.
    const float perDistance = -std::log(_decelerationRate);
    // With the default rate of 0.135, perDistance is about 2.0025, so a line of 120 starts at
    // about 240 units a second.
    for (int axis = 0; axis < 2; ++axis) {
        const float start = Coord(distance, axis) * perDistance;
        if (start == 0) continue;
        float& velocity = Coord(_velocity, axis);
        // Steps the same way add up; a step the other way turns the glide round.
        velocity = (velocity > 0) == (start > 0) ? velocity + start : start;
    }
    // LateUpdate does the moving, so a frame has to come even if nothing else asks for one.
    if (Runtime::HasCurrent()) Runtime::Current().RequestFrame();
}

// ---- per frame -----------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
    // The order matters: fresh bounds, movement by spring or glide, velocity from a drag, then the
    // change report. The drag velocity is taken from the recorded position, so UpdatePrevious may
    // replace that only afterwards.
    RectTransform* content = _content.Get();
    if (!content) return;
    UpdateBounds();
    const float deltaTime = static_cast<float>(Runtime::Current().DeltaTime());
    Vector2 offset = CalculateOffset({0, 0});
    // During a drag the pointer places the content, and neither spring nor glide may pull against
    // it.
    const bool moving = !_dragging && (offset != Vector2{0, 0} || _velocity != Vector2{0, 0});
    if (moving && deltaTime > 0) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& velocity = Coord(_velocity, axis);
            if (_movementType == MovementType::Elastic && Coord(offset, axis) != 0) {
                const float smoothTime = _scrolling ? _elasticity * 3 : _elasticity;
                const float current = Coord(position, axis);
                Coord(position, axis) =
                    SmoothDamp(current, current + Coord(offset, axis), velocity, smoothTime, deltaTime);
                // Stopping a slow spring does not strand the content: a distance still left shows
                // up as an offset in the next frame.
                if (std::fabs(velocity) < 1) velocity = 0;
            } else if (_inertia && _decelerationRate > 0 && _decelerationRate < 1) {
                // The exact travel of v(t) = v0 * rate^t over the frame, whatever its length: the
                // distance still ahead is v / -ln(rate), and this frame covers all but rate^dt of
                // it. Once the speed drops below a pixel a second, the last fraction of a pixel
                // is covered at once, so that a glide ends exactly where it was aimed.
                const float perDistance = -std::log(_decelerationRate);
                // With velocity 240.3 and rate 0.135, 120 units lie ahead. A frame of 0.5 s keeps
                // about 0.367 of that: the content travels about 76, 44 remain and the velocity
                // falls to about 88.
                float ahead = velocity / perDistance;
                const float keep = std::pow(_decelerationRate, deltaTime);
                float travel = ahead * (1 - keep);
                ahead *= keep;
                velocity = ahead * perDistance;
                if (std::fabs(velocity) < 1) {
                    travel += ahead;
                    velocity = 0;
                }
                Coord(position, axis) += travel;
            } else if (_inertia) {
                // Serves rates outside the open range 0 to 1: a rate of 1 keeps the velocity
                // unchanged, a rate of 0 ends it in this frame.
                velocity *= std::pow(_decelerationRate, deltaTime);
                if (std::fabs(velocity) < 1) velocity = 0;
                Coord(position, axis) += velocity * deltaTime;
            } else {
                velocity = 0;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // The bounds still describe the content before this frame's move, hence the
            // difference.
            offset = CalculateOffset(position - content->AnchoredPosition());
            position = position + offset;
        }
        SetContentAnchoredPosition(position);
    }
    // Blends the measured speed of the drag into the velocity, so that a release glides on at the
    // recent pace. In a frame of 0.016 s the new speed weighs 0.16; from 0.1 s on it replaces the
    // old one.
    if (_dragging && _inertia && deltaTime > 0) {
        const Vector2 newVelocity = (content->AnchoredPosition() - _prevPosition) * (1.0f / deltaTime);
        const float t = std::min(1.0f, deltaTime * 10);
        _velocity = _velocity + (newVelocity - _velocity) * t;
    }
    if (!_hasPrevious || _viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
        content->AnchoredPosition() != _prevPosition) {
        // Read before UpdatePrevious sets the flag, so the first pass after enabling only records
        // a baseline.
        const bool report = _hasPrevious;
        UpdatePrevious();
        if (report) OnValueChanged.Invoke(NormalizedPosition());
    }
    _scrolling = false;
    // A glide or a spring-back still under way needs the next frame.
    if (!_dragging && (_velocity != Vector2{0, 0} || CalculateOffset({0, 0}) != Vector2{0, 0}))
        Runtime::Current().RequestFrame();
}

void ScrollRect::UpdatePrevious() {
    if (RectTransform* content = _content.Get()) _prevPosition = content->AnchoredPosition();
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrevious = true;
}

// ---- normalized position -------------------------------------------------------------------

float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (_contentBounds.Width <= _viewBounds.Width || Approximately(_contentBounds.Width, _viewBounds.Width))
        return _viewBounds.XMin() > _contentBounds.XMin() ? 1.0f : 0.0f;
    // Divides the width hidden on the left by all that is hidden. A view 0..100 on a content
    // -50..250 gives 50 / 200 = 0.25; stretched content gives values outside 0..1.
    return (_viewBounds.XMin() - _contentBounds.XMin()) / (_contentBounds.Width - _viewBounds.Width);
}

float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    if (_contentBounds.Height <= _viewBounds.Height || Approximately(_contentBounds.Height, _viewBounds.Height))
        return _viewBounds.YMin() > _contentBounds.YMin() ? 1.0f : 0.0f;
    return (_viewBounds.YMin() - _contentBounds.YMin()) / (_contentBounds.Height - _viewBounds.Height);
}

Vector2 ScrollRect::NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPositionOnAxis(position.X, 0);
    SetNormalizedPositionOnAxis(position.Y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) return;
    UpdateBounds();
    const float hidden = Coord(_contentBounds.Size(), axis) - Coord(_viewBounds.Size(), axis);
    // The getters' formula solved for the content's low edge: value 0.25 with a view 0..100 and
    // 200 hidden gives -50. The value is not clamped.
    const float contentMin = Coord(_viewBounds.Min(), axis) - value * hidden;
    Vector2 anchored = content->AnchoredPosition();
    const float target = Coord(anchored, axis) + contentMin - Coord(_contentBounds.Min(), axis);
    // Setting the position the content already has leaves a running glide alone.
    if (std::fabs(Coord(anchored, axis) - target) > 0.01f) {
        Coord(anchored, axis) = target;
        content->SetAnchoredPosition(anchored);
        Coord(_velocity, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine

/*
 * Keeps one child of a scroll view's content centred by writing the content's local position. Drag
 * events and content changes only update the current index, the optional glide target and two
 * flags; LateUpdate then moves the content towards the target, if there is one. Every target comes
 * from TargetOf, which reads the child's present position, so the layout has to be up to date
 * first. Index changes pass through SetNowChild, which checks the range and reports them.
 */
#include "ui/scrolls/FixedScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "ui/scrolls/OnChildrensListChangedNotifier.h"
#include "ui/scrolls/OnLayoutRectSizeChangedNotifier.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {

using engine::RectTransform;
using engine::Vector2;

namespace {

float SquaredLength(Vector2 v) { return v.X * v.X + v.Y * v.Y; }

}  // namespace

void FixedScrollRect::Awake() {
    auto* scrollRect = GetGameObject().GetComponent<ScrollRectWithEvents>();
    if (!scrollRect) return;
    _scrollRect = scrollRect;
    scrollRect->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    scrollRect->SetInertia(false);
    _beginDrag = scrollRect->OnBeginDragEvent.Listen([this](const engine::PointerEventData& d) { OnBeginDrag(d); });
    _drag = scrollRect->OnDragEvent.Listen([this](const engine::PointerEventData& d) { OnDrag(d); });
    _endDrag = scrollRect->OnEndDragEvent.Listen([this](const engine::PointerEventData& d) { OnEndDrag(d); });

    RectTransform* content = scrollRect->Content();
    if (!content) return;
    _content = content;
    engine::GameObject& contentObject = content->GetGameObject();
    _childrenChanged = contentObject.AddComponent<OnChildrensListChangedNotifier>().OnChildrensListChanged.Listen(
        [this] { OnContentChanged(); });
    _sizeChanged = contentObject.AddComponent<OnLayoutRectSizeChangedNotifier>().OnSizeChanged.Listen(
        [this] { OnContentChanged(); });
}

// The listeners capture this, so they are dropped here before a later event could call into a
// destroyed component.
void FixedScrollRect::OnDestroy() {
    _beginDrag.Reset();
    _drag.Reset();
    _endDrag.Reset();
    _childrenChanged.Reset();
    _sizeChanged.Reset();
}

// ---- the current child ---------------------------------------------------------------------

int FixedScrollRect::ChildCount() const {
    const RectTransform* content = _content.Get();
    return content ? static_cast<int>(content->ChildCount()) : 0;
}

// The index is stored before the event fires, so a listener that reads NowChild gets the new
// value. Setting the same index again reports nothing.
void FixedScrollRect::SetNowChild(int value) {
    if (value < 0 || value == _nowChild) return;
    // 0 stays acceptable without children, so that a strip can always return to its start.
    if (value != 0 && value >= ChildCount()) return;
    _nowChild = value;
    OnNowChildChanged.Invoke(value);
}

std::optional<Vector2> FixedScrollRect::TargetOf(int index) const {
    const RectTransform* content = _content.Get();
    if (!content || index < 0 || index >= ChildCount()) return std::nullopt;
    const RectTransform* child = RectTransform::Find(content->GetGameObject().GetChild(static_cast<size_t>(index)));
    if (!child) return std::nullopt;
    // Moving the content by the opposite of the child's place inside it brings the child to the
    // parent's origin: a child at (300, 0) needs the content at (-300, 0).
    const Vector2 p = content->InverseTransformPoint(child->Position());
    return Vector2{-p.X, -p.Y};
}

void FixedScrollRect::PutContentAt(Vector2 position) {
    if (RectTransform* content = _content.Get()) content->SetLocalPosition(position);
}

void FixedScrollRect::SetChild(int index) {
    SetNowChild(index);
    // Uses the current child, not the argument, so an ignored index still re-centres the child
    // that was current.
    if (const auto target = TargetOf(_nowChild)) PutContentAt(*target);
}

void FixedScrollRect::SetChildWithLerp(int index) {
    SetNowChild(index);
    if (const auto target = TargetOf(_nowChild)) _lerpTo = target;
}

bool FixedScrollRect::OnArrowKey(engine::ArrowKey key) {
    if (ChildCount() == 0) return false;
    const int index = _nowChild + (key == engine::ArrowKey::Right ? 1 : -1);
    if (index >= 0 && index < ChildCount()) SetChildWithLerp(index);
    return true;
}

// Leaves the content where it is: only the index and the glide are reset.
void FixedScrollRect::ToBaseState() {
    SetNowChild(0);
    _lerpTo.reset();
}

// ---- content changes -----------------------------------------------------------------------

void FixedScrollRect::OnContentChanged() {
    UpdateLerpToPosition();
    _updateLerpPending = true;
}

void FixedScrollRect::UpdateLerpToPosition() {
    RectTransform* content = _content.Get();
    // After children are removed the index may lie past the end; the content then stays put until
    // a valid child is chosen.
    if (_isDragging || !content || _nowChild >= ChildCount()) return;
    // TargetOf reads child positions, which are stale until the layout has run.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const auto target = TargetOf(_nowChild);
    if (!target) return;
    if (_lerpTo)
        _lerpTo = target;
    else
        PutContentAt(*target);
}

// ---- dragging ------------------------------------------------------------------------------

void FixedScrollRect::OnBeginDrag(const engine::PointerEventData& /*data*/) {
    _lerpTo.reset();
    _isDragging = true;
}

void FixedScrollRect::OnDrag(const engine::PointerEventData& /*data*/) {
    const RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 at = content->LocalPosition();
    const auto distance = [&](int index) {
        const auto target = TargetOf(index);
        // A neighbour without a rectangle is infinitely far away and so can never become current.
        return target ? std::sqrt(SquaredLength(*target - at)) : std::numeric_limits<float>::infinity();
    };
    // With children 100 apart and the default 0.25, a content 80 along compares 20 with 20 and
    // keeps the child; at 81 it compares 19 with 20.25 and switches.
    const float now = distance(_nowChild) * _newChildDistanceInPercents;
    if (_nowChild - 1 >= 0 && distance(_nowChild - 1) < now)
        SetNowChild(_nowChild - 1);
    else if (_nowChild + 1 < ChildCount() && distance(_nowChild + 1) < now)
        SetNowChild(_nowChild + 1);
}

void FixedScrollRect::OnEndDrag(const engine::PointerEventData& data) {
    // Cleared before the early return, since a flag left set would block re-centring on content
    // changes.
    _isDragging = false;
    const ScrollRectWithEvents* scrollRect = _scrollRect.Get();
    if (!scrollRect || ChildCount() == 0) return;
    // World space (y up): a finger moving right shows the previous child, one moving up the
    // next one below. Only the signs matter, so the vector is not normalized.
    const Vector2 v = data.WorldPosition - data.PressWorldPosition;
    // The tests run in order and the first match wins, so with both axes enabled a move of (-5,
    // -10) steps back: the downward test comes before the leftward one.
    int direction = 0;
    if (scrollRect->Horizontal() && v.X > 0)
        direction = -1;
    else if (scrollRect->Vertical() && v.Y < 0)
        direction = -1;
    else if (scrollRect->Horizontal() && v.X < 0)
        direction = 1;
    else if (scrollRect->Vertical() && v.Y > 0)
        direction = 1;

    int index = _nowChild;
    if (direction == 1 && _nowChild + 1 < ChildCount()) ++index;
    if (direction == -1 && _nowChild - 1 >= 0) --index;
    // Also called when the index is unchanged, after a tap or at either end, so that the content
    // glides back to the current child.
    SetChildWithLerp(index);
}

// ---- the glide -----------------------------------------------------------------------------

void FixedScrollRect::LateUpdate() {
    if (_updateLerpPending) {
        // Cleared before the update, so that a change raised by the layout rebuild can request
        // another pass next frame.
        _updateLerpPending = false;
        UpdateLerpToPosition();
    }
    const RectTransform* content = _content.Get();
    if (!_lerpTo || !content || ChildCount() == 0) return;
    const float frameSeconds = static_cast<float>(engine::Runtime::Current().DeltaTime());
    // Capped at 1 so a slow frame cannot overshoot: at rate 10, a 0.02 s frame covers 0.2 of the
    // way, and a 0.5 s frame lands on the target.
    const float t = std::clamp(std::min(_decelerationRate * frameSeconds, 1.0f), 0.0f, 1.0f);
    const Vector2 target = *_lerpTo;
    const Vector2 current = content->LocalPosition();
    const Vector2 next = current + (target - current) * t;
    if (SquaredLength(target - next) > _minLerpedMagnitude) {
        PutContentAt(next);
    } else {
        // Each step covers only a fraction of the way, so the last bit is closed by a jump to the
        // exact target, which also ends the glide.
        PutContentAt(target);
        _lerpTo.reset();
    }
}

}  // namespace app

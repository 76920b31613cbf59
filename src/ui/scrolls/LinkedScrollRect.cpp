/*
 * Holds back each drag until its direction is known, then passes its begin, steps and end to a
 * single scroll view. OnBeginDrag therefore only resets the state, and the owner's own OnBeginDrag
 * is called from OnDrag at the deciding step. Without an enclosing view, a drag across the axis is
 * still assigned to Linked and scrolls nothing.
 */
#include "ui/scrolls/LinkedScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace app {

void LinkedScrollRect::Awake() {
    engine::ScrollRect::Awake();
    FindLinkedScrollRect();
}

void LinkedScrollRect::FindLinkedScrollRect() {
    // Starting at the parent keeps the view from finding itself; when no scroll view is above, the
    // reference stays as it was.
    for (engine::GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        if (auto* scroll = o->GetComponent<engine::ScrollRect>()) {
            _linkedScrollRect = engine::Ref<engine::ScrollRect>(scroll);
            return;
        }
}

void LinkedScrollRect::OnBeginDrag(engine::PointerEventData& /*data*/) {
    // A strip cloned before it was placed under its list finds the list now.
    if (!_linkedScrollRect) FindLinkedScrollRect();
    _nowDragging = NowScrollRectDragging::Undetected;
}

void LinkedScrollRect::OnDrag(engine::PointerEventData& data) {
    switch (_nowDragging) {
        case NowScrollRectDragging::Linked:
            if (auto* linked = _linkedScrollRect.Get()) linked->OnDrag(data);
            return;
        case NowScrollRectDragging::This:
            engine::ScrollRect::OnDrag(data);
            return;
        case NowScrollRectDragging::Undetected:
            break;
    }
    // Measured from the press position, so small steps add up. This view's axis is tested first
    // and wins when both qualify: for a horizontal view with a threshold of 10, (12, 15) goes to
    // this view and (6, -15) to the linked one.
    const engine::Vector2 v = data.Position - data.PressPosition;
    const float own = Horizontal() ? v.X : v.Y;
    const float other = Horizontal() ? v.Y : v.X;
    if (std::fabs(own) >= minMagnitudeToDrag) {
        _nowDragging = NowScrollRectDragging::This;
        engine::ScrollRect::OnBeginDrag(data);
    } else if (std::fabs(other) >= minMagnitudeToDrag) {
        _nowDragging = NowScrollRectDragging::Linked;
        if (auto* linked = _linkedScrollRect.Get()) linked->OnBeginDrag(data);
    }
}

void LinkedScrollRect::OnEndDrag(engine::PointerEventData& data) {
    switch (_nowDragging) {
        case NowScrollRectDragging::This:
            engine::ScrollRect::OnEndDrag(data);
            break;
        case NowScrollRectDragging::Linked:
            if (auto* linked = _linkedScrollRect.Get()) linked->OnEndDrag(data);
            break;
        // Neither view was sent a begin, so neither is sent an end.
        case NowScrollRectDragging::Undetected:
            break;
    }
    _nowDragging = NowScrollRectDragging::Undetected;
}

}  // namespace app

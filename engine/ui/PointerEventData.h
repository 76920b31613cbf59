#pragma once
// PointerEventData: what a pointer handler learns about the pointer.
//
// Screen positions are on the logical screen (origin top-left, y down), as input arrives;
// world positions are the same points in world space (origin bottom-left, y up), where
// RectTransform geometry lives.

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

struct PointerEventData {
    int PointerId = 0;              // 0: the mouse or the first finger
    Vector2 Position;               // screen, current
    Vector2 PressPosition;          // screen, where the pointer went down
    Vector2 Delta;                  // screen, since the previous pointer event
    Vector2 WorldPosition;          // world, current
    Vector2 PressWorldPosition;     // world, where the pointer went down
    Vector2 ScrollDelta;            // scroll events: logical pixels, positive y scrolls content up
    bool Dragging = false;          // a drag began and has not ended
    bool EligibleForClick = false;  // a release now would click
    // Whether the drag threshold applies before BeginDrag; a potential-drag handler may clear
    // it to start dragging at the first movement (sliders do).
    bool UseDragThreshold = true;
    int ClickCount = 0;
    double ClickTime = 0;                   // runtime seconds of the last click
    Ref<GameObject> PointerPress;           // got the pointer-down (or would get the click)
    Ref<GameObject> RawPointerPress;        // the object hit at the press
    Ref<GameObject> PointerDrag;            // gets the drag events
    Ref<GameObject> PointerCurrentRaycast;  // hit at the current position (press, release, scroll)
    Ref<GameObject> PointerPressRaycast;    // hit at the press

    // World delta of this event (y up).
    Vector2 WorldDelta() const { return {Delta.X, -Delta.Y}; }
};

}  // namespace engine

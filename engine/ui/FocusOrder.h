#pragma once
// Keyboard focus: which controls Tab reaches, in which order, and the ring that shows the
// focused one. The event system (EventSystem.h) holds the focus and calls these.
//
// A control can hold the focus when it is a Selectable that is active and enabled, interactable
// (its own flag and the canvas groups above), drawn (no canvas group above at alpha 0), tappable
// (no canvas group above lets taps through) and has a rectangle of some size that lies on the
// screen inside the masks above it, without covering the whole screen (that is a backdrop, such
// as the shade behind a box that closes it when tapped; the back key does that). Inside a scroll view a control may lie
// outside the view: the focus scrolls it in; the scroll view itself must then be on the screen.
//
// Reading order: controls are taken in rows from the top down and left to right inside a row;
// a control joins the row of the control above it when its middle lies within that control's
// height. The controls of one scroll view (the outermost one below the scope) are read as one
// block where the scroll view lies, so a long list is read to its end before the button below
// it, however far down its last row lies.

#include <vector>

#include "engine/core/Color.h"

namespace engine {

class DrawList;
class GameObject;
class Selectable;

// The focus ring: a dark band around the control and a light one inside it, so that it reads on
// light pages and on dark or coloured bars alike.
struct FocusRingStyle {
    Color Outer = Color::FromRgba8(18, 46, 102);
    Color Inner = Color::White();
    float OuterWidth = 6;  // logical pixels
    float InnerWidth = 3;  // logical pixels, inside the outer band
    float Outset = 4;      // logical pixels from the control's edge out to the ring's outer edge
};

class FocusOrder {
public:
    // The controls under `roots` (each root and its subtree, the roots in the given order) that
    // can hold the focus, in reading order.
    static std::vector<Selectable*> Controls(const std::vector<GameObject*>& roots);
    // Whether `control` can hold the focus now.
    static bool CanHoldFocus(const Selectable& control);
    // Whether `control` covers the whole screen.
    static bool IsBackdrop(const Selectable& control);
    // Moves every scroll view above `control` (the innermost first) at once so that the control
    // shows with `margin` logical pixels to spare.
    static void ScrollIntoView(const Selectable& control, float margin);
    // Appends the ring around `control` to `list`, clipped by the masks above the control.
    static void DrawRing(DrawList& list, const Selectable& control, const FocusRingStyle& style);
};

}  // namespace engine

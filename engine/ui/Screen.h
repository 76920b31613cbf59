#pragma once
// Screen: the logical screen the UI is laid out on, and its safe area (the part not covered by
// cut-outs and system bars). On the desktop the safe area is the whole screen; hosts and tests
// may set another one.
//
// The screen is the phone's 1080 x 1920 unless a window host sets another size from its window's
// aspect: a taller window gets a taller screen, and so more rows of a list; a wider one gets a
// wider screen, and so room beside the phone's column (pages lay themselves out for it), instead
// of bars at the sides. Neither side is ever below the phone's.

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Screen {
public:
    static float Width() { return LogicalScreenWidth(); }
    static float Height() { return LogicalScreenHeight(); }
    // Logical pixels, each at least 1 (smaller values are raised). A safe area that was the
    // whole screen stays the whole screen; every rectangle is placed anew, and the sizes that
    // changed are announced (layout groups, fitters) before OnSizeChanged is raised. Returns
    // early when the size is already `width` x `height`. Main thread.
    static void SetSize(float width, float height);
    // SetSize with the width kept.
    static void SetHeight(float height) { SetSize(Width(), height); }
    // The size a window of `windowWidth` x `windowHeight` pixels gets: its aspect, with the
    // phone's 1080 x 1920 as the least on both sides -- a taller window keeps the width 1080,
    // a wider one the height 1920. The phone's size for an empty window.
    static Vector2 SizeForWindow(int windowWidth, int windowHeight);
    // Raised after SetSize changed the size.
    static Event<>& OnSizeChanged();

    // Logical pixels, origin bottom-left, y up.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);
    // Raised after SetSafeArea (or SetSize, for a whole-screen area) changed the area.
    static Event<>& OnSafeAreaChanged();
};

}  // namespace engine

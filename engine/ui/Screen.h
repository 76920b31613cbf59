#pragma once
// Screen: the logical screen the UI is laid out on, and its safe area (the part not covered by
// cut-outs and system bars). On the desktop the safe area is the whole screen; hosts and tests
// may set another one.
//
// The width is always 1080 logical pixels. The height is 1920 (a phone's aspect) unless a window
// host sets another from its window's aspect: a taller window gets a taller screen, and so more
// rows of a list, instead of bars above and below.

#include "engine/core/Event.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Screen {
public:
    static constexpr float Width() { return LogicalScreenWidth; }
    static float Height() { return LogicalScreenHeight(); }
    // Logical pixels, at least 1 (smaller values are raised). A safe area that was the whole
    // screen stays the whole screen; every rectangle is placed anew, and the sizes that changed
    // are announced (layout groups, fitters) before OnSizeChanged is raised. Returns early when
    // the height is already `height`. Main thread.
    static void SetHeight(float height);
    // The height a window of `windowWidth` x `windowHeight` pixels gets: the width's 1080 scaled
    // by the window's aspect, never below 1920 (a window wider than a phone keeps 1920 and shows
    // bars at its sides). 1920 for an empty size.
    static float HeightForWindow(int windowWidth, int windowHeight);
    // Raised after SetHeight changed the height.
    static Event<>& OnSizeChanged();

    // Logical pixels, origin bottom-left, y up.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);
    // Raised after SetSafeArea (or SetHeight, for a whole-screen area) changed the area.
    static Event<>& OnSafeAreaChanged();
};

}  // namespace engine

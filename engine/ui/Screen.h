#pragma once
// Screen: the logical screen the UI is laid out on, and its safe area (the part not covered by
// cut-outs and system bars). On the desktop the safe area is the whole screen; hosts and tests
// may set another one.

#include "engine/core/Event.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Screen {
public:
    static constexpr float Width() { return LogicalScreenWidth; }
    static constexpr float Height() { return LogicalScreenHeight; }
    // Logical pixels, origin bottom-left, y up.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);
    // Raised after SetSafeArea changed the area.
    static Event<>& OnSafeAreaChanged();
};

}  // namespace engine

/*
 * Compares left and right edges to tell when a horizontal list wants another item at an end and
 * when an end item lies far enough outside the window to go. Corners run bottom-left, top-left,
 * top-right, bottom-right, and each test accepts either end of the vertical edge.
 */
#include "ui/scrolls/HorizontalDynamicScroll.h"

#include "engine/ui/ScrollRect.h"

namespace app {

HorizontalDynamicScroll::HorizontalDynamicScroll(engine::ScrollRect& scrollRect)
    : AxisDynamicScroll(scrollRect, RequireContentGroup<engine::HorizontalLayoutGroup>(
                                        scrollRect, "HorizontalDynamicScroll", "HorizontalLayoutGroup")) {}

bool HorizontalDynamicScroll::NeedAddFirst(const WorldCorners& scroll, const WorldCorners& first) const {
    return first[2].X > scroll[1].X || first[3].X > scroll[0].X;
}

bool HorizontalDynamicScroll::NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const {
    return last[1].X < scroll[2].X || last[0].X < scroll[3].X;
}

// Measured in ToLocal coordinates, unlike the add tests: with DeltaToRemove() at 50 and the
// window's left edge at 0, a right edge at -60 passes and one at -50 does not.
bool HorizontalDynamicScroll::NeedRemoveFirst(const WorldCorners& scroll, const WorldCorners& first) const {
    const WorldCorners s = ToLocal(scroll), c = ToLocal(first);
    return (s[1].X - c[3].X) > DeltaToRemove() || (s[0].X - c[2].X) > DeltaToRemove();
}

bool HorizontalDynamicScroll::NeedRemoveLast(const WorldCorners& scroll, const WorldCorners& last) const {
    const WorldCorners s = ToLocal(scroll), l = ToLocal(last);
    return (l[0].X - s[3].X) > DeltaToRemove() || (l[1].X - s[2].X) > DeltaToRemove();
}

}  // namespace app

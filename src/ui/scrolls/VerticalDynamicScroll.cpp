/*
 * Decides from world corners when a vertical list needs an item added or removed at either end.
 * The add tests compare world heights directly; the remove tests convert both rectangles with
 * ToLocal and require a distance beyond DeltaToRemove().
 */
#include "ui/scrolls/VerticalDynamicScroll.h"

#include "engine/ui/ScrollRect.h"

namespace app {

VerticalDynamicScroll::VerticalDynamicScroll(engine::ScrollRect& scrollRect)
    : AxisDynamicScroll(scrollRect, RequireContentGroup<engine::VerticalLayoutGroup>(
                                        scrollRect, "VerticalDynamicScroll", "VerticalLayoutGroup")) {}

bool VerticalDynamicScroll::NeedAddFirst(const WorldCorners& scroll, const WorldCorners& first) const {
    // True once the first item's bottom edge is below the window's top edge, so the item has begun
    // to show.
    return first[0].Y < scroll[1].Y || first[3].Y < scroll[2].Y;
}

bool VerticalDynamicScroll::NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const {
    return last[1].Y > scroll[0].Y || last[2].Y > scroll[3].Y;
}

bool VerticalDynamicScroll::NeedRemoveFirst(const WorldCorners& scroll, const WorldCorners& first) const {
    const WorldCorners s = ToLocal(scroll), c = ToLocal(first);
    // With a threshold of 100, a first item whose bottom is 150 above the window's top is removed;
    // at exactly 100 it stays.
    return (c[3].Y - s[2].Y) > DeltaToRemove() || (c[0].Y - s[1].Y) > DeltaToRemove();
}

bool VerticalDynamicScroll::NeedRemoveLast(const WorldCorners& scroll, const WorldCorners& last) const {
    const WorldCorners s = ToLocal(scroll), l = ToLocal(last);
    return (s[3].Y - l[2].Y) > DeltaToRemove() || (s[0].Y - l[1].Y) > DeltaToRemove();
}

}  // namespace app

/*
 * Detects empty room at either end of a horizontal strip by comparing the outer edges of its first
 * and last items with the window's; the comparisons are strict, so an item flush with the window's
 * edge leaves no gap.
 */
#include "ui/scrolls/HorizontalInfinityScrollRect.h"

namespace app {

HorizontalInfinityScrollRect::HorizontalInfinityScrollRect(ScrollRectWithEvents& scrollRect)
    : AxisInfinityScroll(scrollRect, RequireContentGroup<engine::HorizontalLayoutGroup>(
                                         scrollRect, "HorizontalInfinityScrollRect", "HorizontalLayoutGroup")) {}

bool HorizontalInfinityScrollRect::HasGapBeforeFirst(const WorldCorners& window, const WorldCorners& first) const {
    return first[0].X > window[0].X || first[1].X > window[1].X;
}

bool HorizontalInfinityScrollRect::HasGapAfterLast(const WorldCorners& window, const WorldCorners& last) const {
    return last[2].X < window[2].X || last[3].X < window[3].X;
}

}  // namespace app

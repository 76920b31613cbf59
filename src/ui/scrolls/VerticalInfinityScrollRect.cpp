#include "ui/scrolls/VerticalInfinityScrollRect.h"

namespace app {

VerticalInfinityScrollRect::VerticalInfinityScrollRect(ScrollRectWithEvents& scrollRect)
    : AxisInfinityScroll(scrollRect, RequireContentGroup<engine::VerticalLayoutGroup>(
                                         scrollRect, "VerticalInfinityScrollRect", "VerticalLayoutGroup")) {}

// World y grows upwards: the top of the first item below the window's top is a gap.
bool VerticalInfinityScrollRect::HasGapBeforeFirst(const WorldCorners& window, const WorldCorners& first) const {
    return first[1].Y < window[1].Y || first[2].Y < window[2].Y;
}

bool VerticalInfinityScrollRect::HasGapAfterLast(const WorldCorners& window, const WorldCorners& last) const {
    return last[0].Y > window[0].Y || last[3].Y > window[3].Y;
}

}  // namespace app

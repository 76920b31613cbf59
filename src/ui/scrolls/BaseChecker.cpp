/*
 * Compares world corners to tell whether a list's last item has reached the window.
 */
#include "ui/scrolls/BaseChecker.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace app {

BaseChecker::BaseChecker(engine::ScrollRect& scrollRect)
    : _scrollRect(scrollRect), _transform(scrollRect.GetRectTransform()) {}

bool VerticalChecker::NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const {
    // Corners 1 and 2 are the top, 0 and 3 the bottom: with the window's bottom at 0, an item top
    // at 5 passes.
    return last[1].Y > scroll[0].Y || last[2].Y > scroll[3].Y;
}

bool HorizontalChecker::NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const {
    return last[1].X < scroll[2].X || last[0].X < scroll[3].X;
}

}  // namespace app

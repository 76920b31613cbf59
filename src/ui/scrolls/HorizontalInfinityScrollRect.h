#pragma once
// HorizontalInfinityScrollRect: the endless loop of a horizontal strip (BaseInfinityScrollRect.h);
// the room is kept in the content's HorizontalLayoutGroup's left padding.

#include "ui/scrolls/AxisInfinityScroll.h"

namespace app {

class HorizontalInfinityScrollRect final : public AxisInfinityScroll {
public:
    // Throws engine::InvalidOperationException when the content has no HorizontalLayoutGroup.
    explicit HorizontalInfinityScrollRect(ScrollRectWithEvents& scrollRect);

protected:
    bool HasGapBeforeFirst(const WorldCorners& window, const WorldCorners& first) const override;
    bool HasGapAfterLast(const WorldCorners& window, const WorldCorners& last) const override;
};

}  // namespace app

#pragma once
// VerticalInfinityScrollRect: the endless loop of a vertical strip (BaseInfinityScrollRect.h);
// the room is kept in the content's VerticalLayoutGroup's top padding.

#include "ui/scrolls/AxisInfinityScroll.h"

namespace app {

class VerticalInfinityScrollRect final : public AxisInfinityScroll {
public:
    // Throws engine::InvalidOperationException when the content has no VerticalLayoutGroup.
    explicit VerticalInfinityScrollRect(ScrollRectWithEvents& scrollRect);

protected:
    bool HasGapBeforeFirst(const WorldCorners& window, const WorldCorners& first) const override;
    bool HasGapAfterLast(const WorldCorners& window, const WorldCorners& last) const override;
};

}  // namespace app

#pragma once
// HorizontalDynamicScroll: the dynamic-scroll strategy of a horizontal list
// (BaseDynamicScrollRect.h). The content's pivot becomes its left middle and its
// HorizontalLayoutGroup's left padding holds the room of the items removed at the left.

#include "ui/scrolls/AxisDynamicScroll.h"

namespace app {

class HorizontalDynamicScroll final : public AxisDynamicScroll {
public:
    // Throws engine::InvalidOperationException when the scroll view has no content or the
    // content no HorizontalLayoutGroup.
    explicit HorizontalDynamicScroll(engine::ScrollRect& scrollRect);

    bool NeedAddFirst(const WorldCorners& scroll, const WorldCorners& first) const override;
    bool NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const override;
    bool NeedRemoveFirst(const WorldCorners& scroll, const WorldCorners& first) const override;
    bool NeedRemoveLast(const WorldCorners& scroll, const WorldCorners& last) const override;
};

}  // namespace app

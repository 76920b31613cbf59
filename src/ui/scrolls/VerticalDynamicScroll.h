#pragma once
// VerticalDynamicScroll: the dynamic-scroll strategy of a vertical list (BaseDynamicScrollRect.h).
// The content's pivot becomes its top centre and its VerticalLayoutGroup's top padding holds the
// room of the items removed at the top.

#include "ui/scrolls/AxisDynamicScroll.h"

namespace app {

class VerticalDynamicScroll final : public AxisDynamicScroll {
public:
    // Throws engine::InvalidOperationException when the scroll view has no content or the
    // content no VerticalLayoutGroup.
    explicit VerticalDynamicScroll(engine::ScrollRect& scrollRect);

    bool NeedAddFirst(const WorldCorners& scroll, const WorldCorners& first) const override;
    bool NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const override;
    bool NeedRemoveFirst(const WorldCorners& scroll, const WorldCorners& first) const override;
    bool NeedRemoveLast(const WorldCorners& scroll, const WorldCorners& last) const override;
};

}  // namespace app

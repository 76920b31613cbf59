#pragma once
// ScreenshotStripScrollRect: the add-on page's horizontal strip of screenshots, inside the page's
// vertical scroll view. A drag belongs to one of the two, decided by its first movement of at
// least MinMagnitudeToDrag pixels: along the strip it swipes the screenshots (and reports the
// drag's events, which the snapping of FixedScrollRect follows); across it, it scrolls the page,
// so that a page can be scrolled from anywhere on it, the strip included.
//
// States (_nowDragging): Undetected -- OnBeginDrag --> Undetected -- OnDrag, decided -->
// This | Linked -- OnEndDrag --> Undetected.

#include "engine/core/Ref.h"
#include "ui/scrolls/NowScrollRectDragging.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {

class ScreenshotStripScrollRect final : public ScrollRectWithEvents {
public:
    static constexpr float MinMagnitudeToDrag = 10;  // pointer pixels along one axis

    NowScrollRectDragging NowDragging() const { return _nowDragging; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    engine::ScrollRect* EnclosingScroll();

    engine::Ref<engine::ScrollRect> _page;  // the nearest scroll view above the strip
    NowScrollRectDragging _nowDragging = NowScrollRectDragging::Undetected;
};

}  // namespace app

/*
 * Routes each drag either to this strip or to the scroll view around it. The drag's begin event is
 * held back until the direction is known; the chosen side then gets its own begin, drag and end
 * calls, and the other gets none.
 */
#include "ui/pages/ScreenshotStripScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace app {

engine::ScrollRect* ScreenshotStripScrollRect::EnclosingScroll() {
    // The parents are walked upwards until the first scroll view, which is then cached; while none
    // is found, each call searches again.
    if (!_page) {
        for (engine::GameObject* o = GetGameObject().Parent(); o && !_page; o = o->Parent())
            if (auto* scroll = o->GetComponent<engine::ScrollRect>()) _page = engine::Ref<engine::ScrollRect>(scroll);
    }
    return _page.Get();
}

void ScreenshotStripScrollRect::OnBeginDrag(engine::PointerEventData& /*data*/) {
    _nowDragging = NowScrollRectDragging::Undetected;
}

void ScreenshotStripScrollRect::OnDrag(engine::PointerEventData& data) {
    switch (_nowDragging) {
        case NowScrollRectDragging::This:
            ScrollRectWithEvents::OnDrag(data);
            return;
        case NowScrollRectDragging::Linked:
            if (auto* page = EnclosingScroll()) page->OnDrag(data);
            return;
        case NowScrollRectDragging::Undetected:
            break;
    }
    // Movement is measured from the press point, so slow drags add up. On a horizontal strip (4,
    // -11) goes to the page and (6, 9) stays undecided; (12, 15) goes to the strip, because its
    // own axis is tested first.
    const engine::Vector2 moved = data.Position - data.PressPosition;
    const float along = Horizontal() ? moved.X : moved.Y;
    const float across = Horizontal() ? moved.Y : moved.X;
    if (std::fabs(along) >= MinMagnitudeToDrag) {
        _nowDragging = NowScrollRectDragging::This;
        ScrollRectWithEvents::OnBeginDrag(data);
    } else if (std::fabs(across) >= MinMagnitudeToDrag) {
        _nowDragging = NowScrollRectDragging::Linked;
        if (auto* page = EnclosingScroll()) page->OnBeginDrag(data);
    }
}

void ScreenshotStripScrollRect::OnEndDrag(engine::PointerEventData& data) {
    switch (_nowDragging) {
        case NowScrollRectDragging::This:
            ScrollRectWithEvents::OnEndDrag(data);
            break;
        case NowScrollRectDragging::Linked:
            if (auto* page = EnclosingScroll()) page->OnEndDrag(data);
            break;
        // A drag that never reached the threshold was never begun on either side, so there is
        // nothing to end.
        case NowScrollRectDragging::Undetected:
            break;
    }
    _nowDragging = NowScrollRectDragging::Undetected;
}

}  // namespace app

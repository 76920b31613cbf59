/*
 * Lets the base scroll view handle each drag step first and only then raises the matching event,
 * so subscribers run after the view's own handling of that step.
 */
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {

void ScrollRectWithEvents::OnBeginDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnBeginDrag(data);
    OnBeginDragEvent.Invoke(data);
}

void ScrollRectWithEvents::OnDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnDrag(data);
    OnDragEvent.Invoke(data);
}

void ScrollRectWithEvents::OnEndDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnEndDrag(data);
    OnEndDragEvent.Invoke(data);
}

}  // namespace app

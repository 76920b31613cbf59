/*
 * Sets the content's pivot and forwards each position report of the scroll view to OnScroll.
 */
#include "ui/scrolls/BaseInfinityScrollRect.h"

#include "engine/ui/RectTransform.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {

BaseInfinityScrollRect::BaseInfinityScrollRect(ScrollRectWithEvents& scrollRect, engine::Vector2 contentPivot)
    : _scrollRect(scrollRect), _scrollLayoutRect(scrollRect.GetRectTransform()) {
    if (engine::RectTransform* content = scrollRect.Content()) content->SetPivot(contentPivot);
    // The handler captures `this`, so the subscription is kept as a member and must not outlive
    // the object.
    _valueChanged = scrollRect.OnValueChanged.Listen([this](engine::Vector2) { OnScroll(); });
}

engine::RectTransform* BaseInfinityScrollRect::Content() const {
    ScrollRectWithEvents* scrollRect = _scrollRect.Get();
    return scrollRect ? scrollRect->Content() : nullptr;
}

}  // namespace app

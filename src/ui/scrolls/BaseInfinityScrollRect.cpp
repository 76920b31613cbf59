#include "ui/scrolls/BaseInfinityScrollRect.h"

#include "engine/ui/RectTransform.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {

BaseInfinityScrollRect::BaseInfinityScrollRect(ScrollRectWithEvents& scrollRect, engine::Vector2 contentPivot)
    : _scrollRect(scrollRect), _scrollLayoutRect(scrollRect.GetRectTransform()) {
    if (engine::RectTransform* content = scrollRect.Content()) content->SetPivot(contentPivot);
    _valueChanged = scrollRect.OnValueChanged.Subscribe([this](engine::Vector2) { OnScroll(); });
}

BaseInfinityScrollRect::~BaseInfinityScrollRect() {
    if (ScrollRectWithEvents* scrollRect = _scrollRect.Get()) scrollRect->OnValueChanged.Unsubscribe(_valueChanged);
}

engine::RectTransform* BaseInfinityScrollRect::Content() const {
    ScrollRectWithEvents* scrollRect = _scrollRect.Get();
    return scrollRect ? scrollRect->Content() : nullptr;
}

}  // namespace app

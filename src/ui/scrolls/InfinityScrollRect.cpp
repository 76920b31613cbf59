/*
 * Picks the looping strategy for the scroll view on the same object and feeds items into that
 * view's content. Awake has to run before Start and AddItems, because both reach the content
 * through the reference it stores. Without a scroll view or content they do nothing.
 */
#include "ui/scrolls/InfinityScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/scrolls/HorizontalInfinityScrollRect.h"
#include "ui/scrolls/LayoutRectExtensions.h"
#include "ui/scrolls/ScrollRectWithEvents.h"
#include "ui/scrolls/VerticalInfinityScrollRect.h"

namespace app {

void InfinityScrollRect::Awake() {
    auto* scrollRect = GetGameObject().GetComponent<ScrollRectWithEvents>();
    _scrollRect = scrollRect;
    if (!scrollRect) return;
    if (scrollRect->Horizontal())
        _infinityScrollRect = std::make_unique<HorizontalInfinityScrollRect>(*scrollRect);
    else if (scrollRect->Vertical())
        _infinityScrollRect = std::make_unique<VerticalInfinityScrollRect>(*scrollRect);
}

void InfinityScrollRect::Start() {
    if (!InititalizeOnStart) return;
    ScrollRectWithEvents* scrollRect = _scrollRect.Get();
    // The children are collected into a separate vector first, so re-parenting them in AddItems
    // cannot disturb the walk over them.
    if (engine::RectTransform* content = scrollRect ? scrollRect->Content() : nullptr)
        AddItems(LayoutRectExtensions::GetChildsRect(*content));
}

void InfinityScrollRect::AddItems(const std::vector<engine::RectTransform*>& items) {
    ScrollRectWithEvents* scrollRect = _scrollRect.Get();
    engine::RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    if (!content) return;
    for (engine::RectTransform* item : items) {
        // Items must not be null, as each one is dereferenced unchecked.
        item->SetPivot(_childsPivot);
        item->SetParent(content, engine::ParentPlacement::KeepWorld);
    }
}

}  // namespace app

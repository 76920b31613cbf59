/*
 * Drives a list that creates and drops items as it scrolls. Awake picks the axis strategy, Start
 * gives it its removal distance, and LateUpdate then measures the end items each frame and calls
 * the subclass's add and remove methods. With no strategy, the later steps do nothing.
 */
#include "ui/scrolls/DynamicScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/scrolls/HorizontalDynamicScroll.h"
#include "ui/scrolls/LayoutRectExtensions.h"
#include "ui/scrolls/VerticalDynamicScroll.h"

namespace app {

void DynamicScrollRect::Awake() {
    auto* scrollRect = GetGameObject().GetComponent<engine::ScrollRect>();
    if (!scrollRect) return;
    if (scrollRect->Horizontal())
        _dynamicScroll = std::make_unique<HorizontalDynamicScroll>(*scrollRect);
    else if (scrollRect->Vertical())
        _dynamicScroll = std::make_unique<VerticalDynamicScroll>(*scrollRect);
}

void DynamicScrollRect::Start() {
    if (!_dynamicScroll) return;
    const engine::ScrollRect* scrollRect = _dynamicScroll->ScrollRect();
    const engine::RectTransform* window = _dynamicScroll->Transform();
    if (!scrollRect || !window) return;
    const engine::Vector2 size = LayoutRectExtensions::GetSizeWithCurrentAnchors(*window);
    const float length = scrollRect->Horizontal() ? size.X : size.Y;
    // A window 400 long with a modifier of 1.5 lets an item lie 600 beyond the edge. The length is
    // not read again, so a later resize leaves the distance as it was.
    _dynamicScroll->SetDeltaToRemove(length * _deltaRemoveModifier);
}

void DynamicScrollRect::LateUpdate() {
    if (!_dynamicScroll) return;
    engine::ScrollRect* scrollRect = _dynamicScroll->ScrollRect();
    engine::RectTransform* window = _dynamicScroll->Transform();
    engine::RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    if (!window || !content) return;

    const size_t count = content->ChildCount();
    // Without an item there are no corners to compare, so the first one is asked for on the data
    // alone.
    if (count == 0) {
        if (IsElementsToAddLastExists()) AddLast();
        return;
    }
    // All three before any change, so that the start side is judged on the same frame as the end.
    const WorldCorners scroll = LayoutRectExtensions::GetWorldCorners(*window);
    const WorldCorners first = LayoutRectExtensions::GetWorldCorners(LayoutRectExtensions::GetChildRect(*content, 0));
    const WorldCorners last =
        LayoutRectExtensions::GetWorldCorners(LayoutRectExtensions::GetChildRect(*content, count - 1));

    // When the data has run out, the remove test is still made.
    if (_dynamicScroll->NeedAddLast(scroll, last) && IsElementsToAddLastExists())
        AddLast();
    else if (_dynamicScroll->NeedRemoveLast(scroll, last))
        RemoveLast();

    // `first` is a copy of the corners, so it can still be compared if the step above has detached
    // that item.
    if (_dynamicScroll->NeedAddFirst(scroll, first) && IsElementsToAddFirstExists())
        AddFirst();
    else if (_dynamicScroll->NeedRemoveFirst(scroll, first))
        RemoveFirst();
}

void DynamicScrollRect::ToBaseState() {
    if (_dynamicScroll) _dynamicScroll->ToBaseState();
}

}  // namespace app

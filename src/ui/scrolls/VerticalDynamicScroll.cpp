#include "ui/scrolls/VerticalDynamicScroll.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/scrolls/LayoutRectExtensions.h"

namespace app {

using engine::RectTransform;

VerticalDynamicScroll::VerticalDynamicScroll(engine::ScrollRect& scrollRect) : BaseDynamicScrollRect(scrollRect) {
    RectTransform* content = scrollRect.Content();
    auto* group = content ? content->GetGameObject().GetComponent<engine::VerticalLayoutGroup>() : nullptr;
    if (!group)
        throw engine::InvalidOperationException("VerticalDynamicScroll: the content of '" +
                                                scrollRect.GetGameObject().Name() +
                                                "' needs a VerticalLayoutGroup to place the items");
    _contentLayoutGroup = group;
    content->SetPivot({0.5f, 1});
}

RectTransform* VerticalDynamicScroll::Content() const {
    auto* group = _contentLayoutGroup.Get();
    return group ? &group->GetRectTransform() : nullptr;
}

float VerticalDynamicScroll::Spacing() const {
    auto* group = _contentLayoutGroup.Get();
    return group ? group->Spacing() : 0;
}

void VerticalDynamicScroll::AddToPaddingTop(int delta) {
    auto* group = _contentLayoutGroup.Get();
    if (!group) return;
    engine::RectOffset padding = group->Padding();
    padding.Top += delta;
    group->SetPadding(padding);
}

void VerticalDynamicScroll::AddToContentHeight(float delta) {
    if (RectTransform* content = Content())
        content->SetSizeWithCurrentAnchors(engine::Axis::Vertical,
                                           LayoutRectExtensions::GetSizeWithCurrentAnchors(*content).Y + delta);
}

void VerticalDynamicScroll::AddToScrollFirst(RectTransform& item) {
    RectTransform* content = Content();
    if (!content) return;
    const float height = LayoutRectExtensions::GetSizeWithCurrentAnchors(item).Y;
    AddToPaddingTop(-static_cast<int>(std::ceil(height + Spacing())));
    item.SetParent(content, engine::ParentPlacement::KeepLocal);
    item.GetGameObject().SetAsFirstSibling();
}

void VerticalDynamicScroll::AddToScrollLast(RectTransform& item) {
    RectTransform* content = Content();
    if (!content) return;
    AddToContentHeight(LayoutRectExtensions::GetSizeWithCurrentAnchors(item).Y + Spacing());
    item.SetParent(content, engine::ParentPlacement::KeepLocal);
    item.GetGameObject().SetAsLastSibling();
}

void VerticalDynamicScroll::AddToScroll(RectTransform& item, int index) {
    AddToScrollLast(item);
    item.GetGameObject().SetSiblingIndex(index);
}

void VerticalDynamicScroll::RemoveFromScrollFirst() {
    RectTransform* content = Content();
    if (!content || content->ChildCount() == 0) return;
    RectTransform& first = LayoutRectExtensions::GetChildRect(*content, 0);
    AddToPaddingTop(static_cast<int>(std::ceil(LayoutRectExtensions::GetSizeWithCurrentAnchors(first).Y + Spacing())));
    first.SetParent(nullptr, engine::ParentPlacement::KeepLocal);
}

void VerticalDynamicScroll::RemoveFromScrollLast() {
    RectTransform* content = Content();
    if (!content || content->ChildCount() == 0) return;
    RectTransform& last = LayoutRectExtensions::GetChildRect(*content, content->ChildCount() - 1);
    AddToContentHeight(-(LayoutRectExtensions::GetSizeWithCurrentAnchors(last).Y + Spacing()));
    last.SetParent(nullptr, engine::ParentPlacement::KeepLocal);
}

void VerticalDynamicScroll::RemoveFromScroll(int index) {
    RectTransform* content = Content();
    if (!content || index < 0 || static_cast<size_t>(index) >= content->ChildCount()) return;
    LayoutRectExtensions::GetChildRect(*content, static_cast<size_t>(index)).GetGameObject().SetAsLastSibling();
    RemoveFromScrollLast();
}

bool VerticalDynamicScroll::NeedAddFirst(const WorldCorners& scroll, const WorldCorners& first) const {
    return first[0].Y < scroll[1].Y || first[3].Y < scroll[2].Y;
}

bool VerticalDynamicScroll::NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const {
    return last[1].Y > scroll[0].Y || last[2].Y > scroll[3].Y;
}

bool VerticalDynamicScroll::NeedRemoveFirst(const WorldCorners& scroll, const WorldCorners& first) const {
    const WorldCorners s = ToLocal(scroll), c = ToLocal(first);
    return (c[3].Y - s[2].Y) > DeltaToRemove() || (c[0].Y - s[1].Y) > DeltaToRemove();
}

bool VerticalDynamicScroll::NeedRemoveLast(const WorldCorners& scroll, const WorldCorners& last) const {
    const WorldCorners s = ToLocal(scroll), l = ToLocal(last);
    return (s[3].Y - l[2].Y) > DeltaToRemove() || (s[0].Y - l[1].Y) > DeltaToRemove();
}

void VerticalDynamicScroll::ToBaseState() {
    if (auto* group = _contentLayoutGroup.Get()) {
        engine::RectOffset padding = group->Padding();
        padding.Top = 0;
        group->SetPadding(padding);
    }
    if (RectTransform* content = Content()) content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, 0);
}

}  // namespace app

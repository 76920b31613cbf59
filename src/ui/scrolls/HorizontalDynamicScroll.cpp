#include "ui/scrolls/HorizontalDynamicScroll.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/scrolls/LayoutRectExtensions.h"

namespace app {

using engine::RectTransform;

HorizontalDynamicScroll::HorizontalDynamicScroll(engine::ScrollRect& scrollRect) : BaseDynamicScrollRect(scrollRect) {
    RectTransform* content = scrollRect.Content();
    auto* group = content ? content->GetGameObject().GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    if (!group)
        throw engine::InvalidOperationException("HorizontalDynamicScroll: the content of '" +
                                                scrollRect.GetGameObject().Name() +
                                                "' needs a HorizontalLayoutGroup to place the items");
    _contentLayoutGroup = group;
    content->SetPivot({0, 0.5f});
}

RectTransform* HorizontalDynamicScroll::Content() const {
    auto* group = _contentLayoutGroup.Get();
    return group ? &group->GetRectTransform() : nullptr;
}

float HorizontalDynamicScroll::Spacing() const {
    auto* group = _contentLayoutGroup.Get();
    return group ? group->Spacing() : 0;
}

void HorizontalDynamicScroll::AddToPaddingLeft(int delta) {
    auto* group = _contentLayoutGroup.Get();
    if (!group) return;
    engine::RectOffset padding = group->Padding();
    padding.Left += delta;
    group->SetPadding(padding);
}

void HorizontalDynamicScroll::AddToContentWidth(float delta) {
    if (RectTransform* content = Content())
        content->SetSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                           LayoutRectExtensions::GetSizeWithCurrentAnchors(*content).X + delta);
}

void HorizontalDynamicScroll::AddToScrollFirst(RectTransform& item) {
    RectTransform* content = Content();
    if (!content) return;
    const float width = LayoutRectExtensions::GetSizeWithCurrentAnchors(item).X;
    AddToPaddingLeft(-static_cast<int>(std::ceil(width + Spacing())));
    item.SetParent(content, engine::ParentPlacement::KeepLocal);
    item.GetGameObject().SetAsFirstSibling();
}

void HorizontalDynamicScroll::AddToScrollLast(RectTransform& item) {
    RectTransform* content = Content();
    if (!content) return;
    AddToContentWidth(LayoutRectExtensions::GetSizeWithCurrentAnchors(item).X + Spacing());
    item.SetParent(content, engine::ParentPlacement::KeepLocal);
    item.GetGameObject().SetAsLastSibling();
}

void HorizontalDynamicScroll::AddToScroll(RectTransform& item, int index) {
    AddToScrollLast(item);
    item.GetGameObject().SetSiblingIndex(index);
}

void HorizontalDynamicScroll::RemoveFromScrollFirst() {
    RectTransform* content = Content();
    if (!content || content->ChildCount() == 0) return;
    RectTransform& first = LayoutRectExtensions::GetChildRect(*content, 0);
    AddToPaddingLeft(static_cast<int>(std::ceil(LayoutRectExtensions::GetSizeWithCurrentAnchors(first).X + Spacing())));
    first.SetParent(nullptr, engine::ParentPlacement::KeepLocal);
}

void HorizontalDynamicScroll::RemoveFromScrollLast() {
    RectTransform* content = Content();
    if (!content || content->ChildCount() == 0) return;
    RectTransform& last = LayoutRectExtensions::GetChildRect(*content, content->ChildCount() - 1);
    AddToContentWidth(-(LayoutRectExtensions::GetSizeWithCurrentAnchors(last).X + Spacing()));
    last.SetParent(nullptr, engine::ParentPlacement::KeepLocal);
}

void HorizontalDynamicScroll::RemoveFromScroll(int index) {
    RectTransform* content = Content();
    if (!content || index < 0 || static_cast<size_t>(index) >= content->ChildCount()) return;
    LayoutRectExtensions::GetChildRect(*content, static_cast<size_t>(index)).GetGameObject().SetAsLastSibling();
    RemoveFromScrollLast();
}

bool HorizontalDynamicScroll::NeedAddFirst(const WorldCorners& scroll, const WorldCorners& first) const {
    return first[2].X > scroll[1].X || first[3].X > scroll[0].X;
}

bool HorizontalDynamicScroll::NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const {
    return last[1].X < scroll[2].X || last[0].X < scroll[3].X;
}

bool HorizontalDynamicScroll::NeedRemoveFirst(const WorldCorners& scroll, const WorldCorners& first) const {
    const WorldCorners s = ToLocal(scroll), c = ToLocal(first);
    return (s[1].X - c[3].X) > DeltaToRemove() || (s[0].X - c[2].X) > DeltaToRemove();
}

bool HorizontalDynamicScroll::NeedRemoveLast(const WorldCorners& scroll, const WorldCorners& last) const {
    const WorldCorners s = ToLocal(scroll), l = ToLocal(last);
    return (l[0].X - s[3].X) > DeltaToRemove() || (l[1].X - s[2].X) > DeltaToRemove();
}

void HorizontalDynamicScroll::ToBaseState() {
    if (auto* group = _contentLayoutGroup.Get()) {
        engine::RectOffset padding = group->Padding();
        padding.Left = 0;
        group->SetPadding(padding);
    }
    if (RectTransform* content = Content()) content->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, 0);
}

}  // namespace app

#include "ui/scrolls/VerticalInfinityScrollRect.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/scrolls/LayoutRectExtensions.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {

using engine::RectTransform;

VerticalInfinityScrollRect::VerticalInfinityScrollRect(ScrollRectWithEvents& scrollRect)
    : BaseInfinityScrollRect(scrollRect, {0.5f, 1}) {
    RectTransform* content = scrollRect.Content();
    auto* group = content ? content->GetGameObject().GetComponent<engine::VerticalLayoutGroup>() : nullptr;
    if (!group)
        throw engine::InvalidOperationException("VerticalInfinityScrollRect: the content of '" +
                                                scrollRect.GetGameObject().Name() +
                                                "' needs a VerticalLayoutGroup to place the items");
    _contentLayoutGroup = group;
}

void VerticalInfinityScrollRect::OnScroll() {
    if (!MoveLastToFront()) MoveFirstToBack();
}

bool VerticalInfinityScrollRect::MoveLastToFront() {
    RectTransform* content = Content();
    RectTransform* window = ScrollLayoutRect();
    engine::VerticalLayoutGroup* group = _contentLayoutGroup.Get();
    if (!content || !window || !group || content->ChildCount() == 0) return false;
    const WorldCorners first = LayoutRectExtensions::GetWorldCorners(LayoutRectExtensions::GetChildRect(*content, 0));
    const WorldCorners scroll = LayoutRectExtensions::GetWorldCorners(*window);
    if (!(first[1].Y < scroll[1].Y || first[2].Y < scroll[2].Y)) return false;

    RectTransform& last = LayoutRectExtensions::GetChildRect(*content, content->ChildCount() - 1);
    last.GetGameObject().SetAsFirstSibling();
    engine::RectOffset padding = group->Padding();
    padding.Top -= static_cast<int>(group->Spacing() + LayoutRectExtensions::GetSizeWithCurrentAnchors(last).Y);
    group->SetPadding(padding);
    return true;
}

bool VerticalInfinityScrollRect::MoveFirstToBack() {
    RectTransform* content = Content();
    RectTransform* window = ScrollLayoutRect();
    engine::VerticalLayoutGroup* group = _contentLayoutGroup.Get();
    if (!content || !window || !group || content->ChildCount() == 0) return false;
    const WorldCorners last = LayoutRectExtensions::GetWorldCorners(
        LayoutRectExtensions::GetChildRect(*content, content->ChildCount() - 1));
    const WorldCorners scroll = LayoutRectExtensions::GetWorldCorners(*window);
    if (!(last[0].Y > scroll[0].Y || last[3].Y > scroll[3].Y)) return false;

    RectTransform& first = LayoutRectExtensions::GetChildRect(*content, 0);
    first.GetGameObject().SetAsLastSibling();
    engine::RectOffset padding = group->Padding();
    padding.Top += static_cast<int>(group->Spacing() + LayoutRectExtensions::GetSizeWithCurrentAnchors(first).Y);
    group->SetPadding(padding);
    return true;
}

}  // namespace app

#include "ui/scrolls/HorizontalInfinityScrollRect.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/scrolls/LayoutRectExtensions.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {

using engine::RectTransform;

HorizontalInfinityScrollRect::HorizontalInfinityScrollRect(ScrollRectWithEvents& scrollRect)
    : BaseInfinityScrollRect(scrollRect, {0, 0.5f}) {
    RectTransform* content = scrollRect.Content();
    auto* group = content ? content->GetGameObject().GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    if (!group)
        throw engine::InvalidOperationException("HorizontalInfinityScrollRect: the content of '" +
                                                scrollRect.GetGameObject().Name() +
                                                "' needs a HorizontalLayoutGroup to place the items");
    _contentLayoutGroup = group;
}

void HorizontalInfinityScrollRect::OnScroll() {
    if (!MoveLastToFront()) MoveFirstToBack();
}

bool HorizontalInfinityScrollRect::MoveLastToFront() {
    RectTransform* content = Content();
    RectTransform* window = ScrollLayoutRect();
    engine::HorizontalLayoutGroup* group = _contentLayoutGroup.Get();
    if (!content || !window || !group || content->ChildCount() == 0) return false;
    const WorldCorners first = LayoutRectExtensions::GetWorldCorners(LayoutRectExtensions::GetChildRect(*content, 0));
    const WorldCorners scroll = LayoutRectExtensions::GetWorldCorners(*window);
    if (!(first[0].X > scroll[0].X || first[1].X > scroll[1].X)) return false;

    RectTransform& last = LayoutRectExtensions::GetChildRect(*content, content->ChildCount() - 1);
    last.GetGameObject().SetAsFirstSibling();
    engine::RectOffset padding = group->Padding();
    padding.Left -= static_cast<int>(group->Spacing() + LayoutRectExtensions::GetSizeWithCurrentAnchors(last).X);
    group->SetPadding(padding);
    return true;
}

bool HorizontalInfinityScrollRect::MoveFirstToBack() {
    RectTransform* content = Content();
    RectTransform* window = ScrollLayoutRect();
    engine::HorizontalLayoutGroup* group = _contentLayoutGroup.Get();
    if (!content || !window || !group || content->ChildCount() == 0) return false;
    const WorldCorners last = LayoutRectExtensions::GetWorldCorners(
        LayoutRectExtensions::GetChildRect(*content, content->ChildCount() - 1));
    const WorldCorners scroll = LayoutRectExtensions::GetWorldCorners(*window);
    if (!(last[2].X < scroll[2].X || last[3].X < scroll[3].X)) return false;

    RectTransform& first = LayoutRectExtensions::GetChildRect(*content, 0);
    first.GetGameObject().SetAsLastSibling();
    engine::RectOffset padding = group->Padding();
    padding.Left += static_cast<int>(group->Spacing() + LayoutRectExtensions::GetSizeWithCurrentAnchors(first).X);
    group->SetPadding(padding);
    return true;
}

}  // namespace app

/*
 * Reorders the children of a looping list when the window shows empty space at one end, and shifts
 * the start padding to match. OnScroll tries the front and then the back; both moves ask the
 * derived class for the gap test and share MoveStartPadding. Children are only reordered here, not
 * created or detached.
 */
#include "ui/scrolls/AxisInfinityScroll.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "ui/scrolls/LayoutRectExtensions.h"

namespace app {

using engine::RectTransform;

// The base is built before `_vertical` is set, so the pivot asks the group for its direction.
AxisInfinityScroll::AxisInfinityScroll(ScrollRectWithEvents& scrollRect, engine::HorizontalOrVerticalLayoutGroup& group)
    : BaseInfinityScrollRect(scrollRect, group.IsVertical() ? engine::Vector2{0.5f, 1} : engine::Vector2{0, 0.5f}),
      _contentLayoutGroup(group),
      _vertical(group.IsVertical()) {}

void AxisInfinityScroll::ThrowNoGroup(ScrollRectWithEvents& scrollRect, const char* loop, const char* groupName) {
    throw engine::InvalidOperationException(std::string(loop) + ": the content of '" +
                                            scrollRect.GetGameObject().Name() + "' needs a " + groupName +
                                            " to place the items");
}

void AxisInfinityScroll::OnScroll() {
    if (!MoveLastToFront()) MoveFirstToBack();
}

bool AxisInfinityScroll::MoveLastToFront() {
    RectTransform* content = Content();
    RectTransform* window = ScrollLayoutRect();
    if (!content || !window || !_contentLayoutGroup || content->ChildCount() == 0) return false;
    const WorldCorners first = LayoutRectExtensions::GetWorldCorners(LayoutRectExtensions::GetChildRect(*content, 0));
    if (!HasGapBeforeFirst(LayoutRectExtensions::GetWorldCorners(*window), first)) return false;

    RectTransform& last = LayoutRectExtensions::GetChildRect(*content, content->ChildCount() - 1);
    // `last` keeps referring to the same item after the reorder, so the padding changes by the
    // length of the item that moved.
    last.GetGameObject().SetAsFirstSibling();
    MoveStartPadding(last, -1);
    return true;
}

bool AxisInfinityScroll::MoveFirstToBack() {
    RectTransform* content = Content();
    RectTransform* window = ScrollLayoutRect();
    if (!content || !window || !_contentLayoutGroup || content->ChildCount() == 0) return false;
    const WorldCorners last =
        LayoutRectExtensions::GetWorldCorners(LayoutRectExtensions::GetChildRect(*content, content->ChildCount() - 1));
    if (!HasGapAfterLast(LayoutRectExtensions::GetWorldCorners(*window), last)) return false;

    RectTransform& first = LayoutRectExtensions::GetChildRect(*content, 0);
    first.GetGameObject().SetAsLastSibling();
    MoveStartPadding(first, +1);
    return true;
}

void AxisInfinityScroll::MoveStartPadding(RectTransform& item, int direction) {
    engine::HorizontalOrVerticalLayoutGroup* group = _contentLayoutGroup.Get();
    if (!group) return;
    const engine::Vector2 size = LayoutRectExtensions::GetSizeWithCurrentAnchors(item);
    // Cut to whole pixels before the direction is applied, so both ways cancel out: 100.5 plus
    // spacing 10 gives 110, taken off when the item goes to the front and put back when it
    // returns.
    const int room = static_cast<int>(group->Spacing() + (_vertical ? size.Y : size.X));
    engine::RectOffset padding = group->Padding();
    (_vertical ? padding.Top : padding.Left) += direction * room;
    group->SetPadding(padding);
}

}  // namespace app

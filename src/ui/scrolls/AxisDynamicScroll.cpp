/*
 * Keeps the start padding and length of a layout group's rectangle in step with the items attached
 * to it and detached from it, along whichever axis the group runs. Room measures one item; changes
 * at the start turn that into whole pixels of padding, changes at the end into a fractional change
 * of length. Insertion and removal at an index go through the end operations, so they alter the
 * length and leave the padding alone.
 */
#include "ui/scrolls/AxisDynamicScroll.h"

#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "ui/scrolls/LayoutRectExtensions.h"

namespace app {

using engine::RectTransform;

AxisDynamicScroll::AxisDynamicScroll(engine::ScrollRect& scrollRect, engine::HorizontalOrVerticalLayoutGroup& group)
    : BaseDynamicScrollRect(scrollRect), _contentLayoutGroup(group), _vertical(group.IsVertical()) {
    group.GetRectTransform().SetPivot(_vertical ? engine::Vector2{0.5f, 1} : engine::Vector2{0, 0.5f});
}

engine::GameObject* AxisDynamicScroll::ContentObject(engine::ScrollRect& scrollRect) {
    RectTransform* content = scrollRect.Content();
    return content ? &content->GetGameObject() : nullptr;
}

void AxisDynamicScroll::ThrowNoGroup(engine::ScrollRect& scrollRect, const char* strategy, const char* groupName) {
    throw engine::InvalidOperationException(std::string(strategy) + ": the content of '" +
                                            scrollRect.GetGameObject().Name() + "' needs a " + groupName +
                                            " to place the items");
}

// The content is reached through the layout group, not the scroll view, so a destroyed group makes
// it null and the callers' checks stop them.
RectTransform* AxisDynamicScroll::Content() const {
    auto* group = _contentLayoutGroup.Get();
    return group ? &group->GetRectTransform() : nullptr;
}

float AxisDynamicScroll::Spacing() const {
    auto* group = _contentLayoutGroup.Get();
    return group ? group->Spacing() : 0;
}

// Measured at the time of the call, so an item must keep its size between removal and return for
// the two padding changes to cancel out.
float AxisDynamicScroll::Room(RectTransform& item) const {
    const engine::Vector2 size = LayoutRectExtensions::GetSizeWithCurrentAnchors(item);
    return (_vertical ? size.Y : size.X) + Spacing();
}

void AxisDynamicScroll::AddToStartPadding(int delta) {
    auto* group = _contentLayoutGroup.Get();
    if (!group) return;
    engine::RectOffset padding = group->Padding();
    (_vertical ? padding.Top : padding.Left) += delta;
    group->SetPadding(padding);
}

void AxisDynamicScroll::AddToContentLength(float delta) {
    RectTransform* content = Content();
    if (!content) return;
    const engine::Vector2 size = LayoutRectExtensions::GetSizeWithCurrentAnchors(*content);
    content->SetSizeWithCurrentAnchors(_vertical ? engine::Axis::Vertical : engine::Axis::Horizontal,
                                       (_vertical ? size.Y : size.X) + delta);
}

void AxisDynamicScroll::AddToScrollFirst(RectTransform& item) {
    RectTransform* content = Content();
    if (!content) return;
    // Rounded up before the sign is turned: an item of 100.5 with spacing 10 takes 111 here, just
    // what RemoveFromScrollFirst gave for it. Rounding -110.5 up would take only 110.
    AddToStartPadding(-static_cast<int>(std::ceil(Room(item))));
    item.SetParent(content, engine::ParentPlacement::KeepLocal);
    item.GetGameObject().SetAsFirstSibling();
}

void AxisDynamicScroll::AddToScrollLast(RectTransform& item) {
    RectTransform* content = Content();
    if (!content) return;
    AddToContentLength(Room(item));
    item.SetParent(content, engine::ParentPlacement::KeepLocal);
    item.GetGameObject().SetAsLastSibling();
}

void AxisDynamicScroll::AddToScroll(RectTransform& item, int index) {
    // Appending first accounts for the length; `index` then counts with the new item in the list.
    // With 4 items and index 1, it goes in as sibling 4 and moves to 1.
    AddToScrollLast(item);
    item.GetGameObject().SetSiblingIndex(index);
}

void AxisDynamicScroll::RemoveFromScrollFirst() {
    RectTransform* content = Content();
    if (!content || content->ChildCount() == 0) return;
    RectTransform& first = LayoutRectExtensions::GetChildRect(*content, 0);
    AddToStartPadding(static_cast<int>(std::ceil(Room(first))));
    first.SetParent(nullptr, engine::ParentPlacement::KeepLocal);
}

void AxisDynamicScroll::RemoveFromScrollLast() {
    RectTransform* content = Content();
    // The count is unsigned, so the empty case must leave before 1 is taken from it below.
    if (!content || content->ChildCount() == 0) return;
    RectTransform& last = LayoutRectExtensions::GetChildRect(*content, content->ChildCount() - 1);
    AddToContentLength(-Room(last));
    last.SetParent(nullptr, engine::ParentPlacement::KeepLocal);
}

void AxisDynamicScroll::RemoveFromScroll(int index) {
    RectTransform* content = Content();
    if (!content || index < 0 || static_cast<size_t>(index) >= content->ChildCount()) return;
    // Moved to the end so that RemoveFromScrollLast can measure and detach it: index 1 of 4 items
    // turns the order into 0, 2, 3, 1.
    LayoutRectExtensions::GetChildRect(*content, static_cast<size_t>(index)).GetGameObject().SetAsLastSibling();
    RemoveFromScrollLast();
}

void AxisDynamicScroll::ToBaseState() {
    // Only the start side is cleared; the group's other paddings stay.
    if (auto* group = _contentLayoutGroup.Get()) {
        engine::RectOffset padding = group->Padding();
        (_vertical ? padding.Top : padding.Left) = 0;
        group->SetPadding(padding);
    }
    if (RectTransform* content = Content())
        content->SetSizeWithCurrentAnchors(_vertical ? engine::Axis::Vertical : engine::Axis::Horizontal, 0);
}

}  // namespace app

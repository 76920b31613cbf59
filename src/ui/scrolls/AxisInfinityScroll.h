#pragma once
// AxisInfinityScroll: what the horizontal and vertical infinity loops share -- moving the item at
// one end of the content to the other and keeping the room it leaves in the start padding of the
// content's layout group, along one axis (BaseInfinityScrollRect.h). The loops add the axis they
// run along and the test for a gap at either end of the window.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/scrolls/BaseInfinityScrollRect.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {

class AxisInfinityScroll : public BaseInfinityScrollRect {
public:
    void OnScroll() override;

protected:
    // `group` is the layout group of the scroll view's content; its direction is the axis. The
    // content's pivot moves to its start edge.
    AxisInfinityScroll(ScrollRectWithEvents& scrollRect, engine::HorizontalOrVerticalLayoutGroup& group);

    // The content's layout group of the given kind; throws engine::InvalidOperationException,
    // naming the loop, when the scroll view has no content or the content no such group.
    template <typename Group>
    static Group& RequireContentGroup(ScrollRectWithEvents& scrollRect, const char* loop, const char* groupName);

    // Whether the window shows space before the first item (after the last), from the world
    // corners of the window and of that item.
    virtual bool HasGapBeforeFirst(const WorldCorners& window, const WorldCorners& first) const = 0;
    virtual bool HasGapAfterLast(const WorldCorners& window, const WorldCorners& last) const = 0;

private:
    [[noreturn]] static void ThrowNoGroup(ScrollRectWithEvents& scrollRect, const char* loop, const char* groupName);

    // Each says whether it moved an item.
    bool MoveLastToFront();
    bool MoveFirstToBack();
    // Moves the start padding by `item`'s length plus the spacing, whole pixels (truncated).
    void MoveStartPadding(engine::RectTransform& item, int direction);

    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> _contentLayoutGroup;
    bool _vertical;
};

template <typename Group>
Group& AxisInfinityScroll::RequireContentGroup(ScrollRectWithEvents& scrollRect, const char* loop,
                                               const char* groupName) {
    engine::RectTransform* content = scrollRect.Content();
    Group* group = content ? content->GetGameObject().GetComponent<Group>() : nullptr;
    if (!group) ThrowNoGroup(scrollRect, loop, groupName);
    return *group;
}

}  // namespace app

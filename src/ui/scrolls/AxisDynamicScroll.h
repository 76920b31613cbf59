#pragma once
// AxisDynamicScroll: what the vertical and horizontal dynamic-scroll strategies share -- adding
// and removing items at either end along one axis, with the start padding and the content's
// length kept as BaseDynamicScrollRect.h describes. The strategies add the axis they run along
// and their geometry tests.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/scrolls/BaseDynamicScrollRect.h"

namespace app {

class AxisDynamicScroll : public BaseDynamicScrollRect {
public:
    void AddToScrollFirst(engine::RectTransform& item) override;
    void AddToScrollLast(engine::RectTransform& item) override;
    void AddToScroll(engine::RectTransform& item, int index) override;
    // Nothing when the content is empty.
    void RemoveFromScrollFirst() override;
    void RemoveFromScrollLast() override;
    void RemoveFromScroll(int index) override;

    void ToBaseState() override;

protected:
    // `group` is the layout group of the scroll view's content; its direction is the axis.
    // The content's pivot moves to its start edge.
    AxisDynamicScroll(engine::ScrollRect& scrollRect, engine::HorizontalOrVerticalLayoutGroup& group);

    // The content's layout group of the given kind; throws engine::InvalidOperationException,
    // naming the strategy, when the scroll view has no content or the content no such group.
    template <typename Group>
    static Group& RequireContentGroup(engine::ScrollRect& scrollRect, const char* strategy, const char* groupName);

private:
    static engine::GameObject* ContentObject(engine::ScrollRect& scrollRect);
    [[noreturn]] static void ThrowNoGroup(engine::ScrollRect& scrollRect, const char* strategy, const char* groupName);

    engine::RectTransform* Content() const;
    float Spacing() const;
    // An item's length along the axis, plus the spacing.
    float Room(engine::RectTransform& item) const;
    void AddToStartPadding(int delta);
    void AddToContentLength(float delta);

    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> _contentLayoutGroup;
    bool _vertical;
};

template <typename Group>
Group& AxisDynamicScroll::RequireContentGroup(engine::ScrollRect& scrollRect, const char* strategy,
                                              const char* groupName) {
    engine::GameObject* content = ContentObject(scrollRect);
    Group* group = content ? content->GetComponent<Group>() : nullptr;
    if (!group) ThrowNoGroup(scrollRect, strategy, groupName);
    return *group;
}

}  // namespace app

#pragma once
// HorizontalDynamicScroll: the dynamic-scroll strategy of a horizontal list
// (BaseDynamicScrollRect.h). The content's pivot becomes its left middle and its
// HorizontalLayoutGroup's left padding holds the room of the items removed at the left.

#include "engine/core/Ref.h"
#include "ui/scrolls/BaseDynamicScrollRect.h"

namespace engine {
class HorizontalLayoutGroup;
}

namespace app {

class HorizontalDynamicScroll final : public BaseDynamicScrollRect {
public:
    // Throws engine::InvalidOperationException when the scroll view has no content or the
    // content no HorizontalLayoutGroup.
    explicit HorizontalDynamicScroll(engine::ScrollRect& scrollRect);

    void AddToScrollFirst(engine::RectTransform& item) override;
    void AddToScrollLast(engine::RectTransform& item) override;
    void AddToScroll(engine::RectTransform& item, int index) override;
    // Nothing when the content is empty.
    void RemoveFromScrollFirst() override;
    void RemoveFromScrollLast() override;
    void RemoveFromScroll(int index) override;

    bool NeedAddFirst(const WorldCorners& scroll, const WorldCorners& first) const override;
    bool NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const override;
    bool NeedRemoveFirst(const WorldCorners& scroll, const WorldCorners& first) const override;
    bool NeedRemoveLast(const WorldCorners& scroll, const WorldCorners& last) const override;

    void ToBaseState() override;

private:
    engine::RectTransform* Content() const;
    float Spacing() const;
    void AddToPaddingLeft(int delta);
    void AddToContentWidth(float delta);

    engine::Ref<engine::HorizontalLayoutGroup> _contentLayoutGroup;
};

}  // namespace app

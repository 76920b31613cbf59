#pragma once
// VerticalDynamicScroll: the dynamic-scroll strategy of a vertical list (BaseDynamicScrollRect.h).
// The content's pivot becomes its top centre and its VerticalLayoutGroup's top padding holds the
// room of the items removed at the top.

#include "engine/core/Ref.h"
#include "ui/scrolls/BaseDynamicScrollRect.h"

namespace engine {
class VerticalLayoutGroup;
}

namespace app {

class VerticalDynamicScroll final : public BaseDynamicScrollRect {
public:
    // Throws engine::InvalidOperationException when the scroll view has no content or the
    // content no VerticalLayoutGroup.
    explicit VerticalDynamicScroll(engine::ScrollRect& scrollRect);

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
    void AddToPaddingTop(int delta);
    void AddToContentHeight(float delta);

    engine::Ref<engine::VerticalLayoutGroup> _contentLayoutGroup;
};

}  // namespace app

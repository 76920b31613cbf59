#pragma once
// VerticalInfinityScrollRect: the endless loop of a vertical strip (BaseInfinityScrollRect.h);
// the room is kept in the content's VerticalLayoutGroup's top padding.

#include "engine/core/Ref.h"
#include "ui/scrolls/BaseInfinityScrollRect.h"

namespace engine {
class VerticalLayoutGroup;
}

namespace app {

class VerticalInfinityScrollRect final : public BaseInfinityScrollRect {
public:
    // Throws engine::InvalidOperationException when the content has no VerticalLayoutGroup.
    explicit VerticalInfinityScrollRect(ScrollRectWithEvents& scrollRect);

    void OnScroll() override;

private:
    // Each says whether it moved an item.
    bool MoveLastToFront();
    bool MoveFirstToBack();

    engine::Ref<engine::VerticalLayoutGroup> _contentLayoutGroup;
};

}  // namespace app

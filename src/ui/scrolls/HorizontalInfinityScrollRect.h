#pragma once
// HorizontalInfinityScrollRect: the endless loop of a horizontal strip (BaseInfinityScrollRect.h);
// the room is kept in the content's HorizontalLayoutGroup's left padding.

#include "engine/core/Ref.h"
#include "ui/scrolls/BaseInfinityScrollRect.h"

namespace engine {
class HorizontalLayoutGroup;
}

namespace app {

class HorizontalInfinityScrollRect final : public BaseInfinityScrollRect {
public:
    // Throws engine::InvalidOperationException when the content has no HorizontalLayoutGroup.
    explicit HorizontalInfinityScrollRect(ScrollRectWithEvents& scrollRect);

    void OnScroll() override;

private:
    // Each says whether it moved an item.
    bool MoveLastToFront();
    bool MoveFirstToBack();

    engine::Ref<engine::HorizontalLayoutGroup> _contentLayoutGroup;
};

}  // namespace app

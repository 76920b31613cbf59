#pragma once
// LinkedScrollRect: a scroll view nested in another one (a horizontal strip inside a vertical
// list, say). Each drag belongs to one of the two: the first movement of at least
// minMagnitudeToDrag along this view's axis gives it to this view, one as long across it gives
// it to the enclosing view (_linkedScrollRect, the nearest scroll view above this object).
// The deciding movement begins the owner's drag and is not applied as a movement; the steps
// after it, and the end, go to the owner.
//
// States (_nowDragging): Undetected -- OnBeginDrag --> Undetected -- OnDrag, decided -->
// This | Linked -- OnEndDrag --> Undetected.

#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "ui/scrolls/NowScrollRectDragging.h"

namespace app {

class LinkedScrollRect : public engine::ScrollRect {
public:
    // `minMagnitudeToDragValue`: pointer pixels along one axis that assign a drag; default 10.
    explicit LinkedScrollRect(float minMagnitudeToDragValue = 10) : minMagnitudeToDrag(minMagnitudeToDragValue) {}

    NowScrollRectDragging NowDragging() const { return _nowDragging; }
    engine::ScrollRect* LinkedScroll() const { return _linkedScrollRect.Get(); }

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    void FindLinkedScrollRect();

    float minMagnitudeToDrag;
    engine::Ref<engine::ScrollRect> _linkedScrollRect;
    NowScrollRectDragging _nowDragging = NowScrollRectDragging::Undetected;
};

}  // namespace app

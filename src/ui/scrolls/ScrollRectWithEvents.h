#pragma once
// ScrollRectWithEvents: a scroll view that reports the begin, every step and the end of a drag,
// each after the ordinary handling, with the pointer data.

#include "engine/core/Event.h"
#include "engine/ui/ScrollRect.h"

namespace app {

class ScrollRectWithEvents : public engine::ScrollRect {
public:
    engine::Event<const engine::PointerEventData&> OnBeginDragEvent;
    engine::Event<const engine::PointerEventData&> OnDragEvent;
    engine::Event<const engine::PointerEventData&> OnEndDragEvent;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
};

}  // namespace app

#pragma once
// BaseInfinityScrollRect: turns a scroll view's fixed set of items into an endless loop. Each
// time the scroll view reports a new position, a gap that has opened at one end of the window
// is filled with the item from the other end: it becomes the first (last) sibling and the
// layout group's start padding moves by its length plus the spacing (truncated to whole
// pixels), so that nothing on the screen jumps. At most one item moves per report, the end
// item to the front first. Items narrower in total than the window leave a gap that never
// closes; they then keep moving one item per report.
//
// The strategy subscribes to the scroll view's OnValueChanged for its life and makes the
// content's pivot its start edge (left middle, or top centre).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Geometry.h"
#include "ui/scrolls/WorldCorners.h"

namespace engine {
class RectTransform;
}

namespace app {

class ScrollRectWithEvents;

class BaseInfinityScrollRect {
public:
    virtual ~BaseInfinityScrollRect() = default;
    BaseInfinityScrollRect(const BaseInfinityScrollRect&) = delete;
    BaseInfinityScrollRect& operator=(const BaseInfinityScrollRect&) = delete;

    // Null once destroyed.
    ScrollRectWithEvents* ScrollRect() const { return _scrollRect.Get(); }

    // Moves at most one item to close a gap; see above.
    virtual void OnScroll() = 0;

protected:
    BaseInfinityScrollRect(ScrollRectWithEvents& scrollRect, engine::Vector2 contentPivot);

    engine::RectTransform* ScrollLayoutRect() const { return _scrollLayoutRect.Get(); }
    // Null when the scroll view has none.
    engine::RectTransform* Content() const;

private:
    engine::Ref<ScrollRectWithEvents> _scrollRect;
    engine::Ref<engine::RectTransform> _scrollLayoutRect;
    engine::Subscription _valueChanged;
};

}  // namespace app

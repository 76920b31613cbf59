#pragma once
// BaseDynamicScrollRect: how a list that grows and shrinks at both ends inserts and removes its
// items without making the content jump, and the geometry tests that say when to. The two
// strategies, VerticalDynamicScroll and HorizontalDynamicScroll, differ only in the axis.
//
// The content is the scroll view's content rectangle; its children are the items, laid out by
// the content's layout group. The content's pivot sits at its start edge (top, or left), so a
// change of its length moves only its far edge. Room at the start is kept as the layout group's
// start padding: an item removed at the start adds its length plus the spacing, rounded up to a
// whole pixel, to the padding, and an item added there takes exactly that amount back, so the
// other items do not move on the screen. Items added or removed at the end change the content's
// length by their length plus the spacing instead.
//
// Corners are world corners (WorldCorners.h): `scroll` is the window, the scroll view's own
// rectangle; `first` and `last` are the first and last items'. The remove tests measure in the
// window's local units against DeltaToRemove; all comparisons are strict.

#include "engine/core/Ref.h"
#include "ui/scrolls/WorldCorners.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace app {

class BaseDynamicScrollRect {
public:
    virtual ~BaseDynamicScrollRect() = default;

    // Null once destroyed.
    engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
    engine::RectTransform* Transform() const { return _transform.Get(); }

    // How far beyond the window's edge (window's local units) an item at that end may lie
    // before it is removed. 0 until DynamicScrollRect sets it when it starts.
    float DeltaToRemove() const { return _deltaToRemove; }
    void SetDeltaToRemove(float value) { _deltaToRemove = value; }

    // ---- inserting and removing items (an item keeps its local placement) ------------------
    virtual void AddToScrollFirst(engine::RectTransform& item) = 0;
    virtual void AddToScrollLast(engine::RectTransform& item) = 0;
    // Appended, then moved to sibling `index`.
    virtual void AddToScroll(engine::RectTransform& item, int index) = 0;
    // Detach the item (it becomes a scene root); the caller takes it before, for reuse.
    virtual void RemoveFromScrollFirst() = 0;
    virtual void RemoveFromScrollLast() = 0;
    virtual void RemoveFromScroll(int index) = 0;

    // ---- geometry tests --------------------------------------------------------------------
    // The first item's far edge has come inside the window's start edge.
    virtual bool NeedAddFirst(const WorldCorners& scroll, const WorldCorners& first) const = 0;
    // The last item's near edge has come inside the window's end edge.
    virtual bool NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const = 0;
    // The first item's far edge lies more than DeltaToRemove before the window's start edge.
    virtual bool NeedRemoveFirst(const WorldCorners& scroll, const WorldCorners& first) const = 0;
    // The last item's near edge lies more than DeltaToRemove past the window's end edge.
    virtual bool NeedRemoveLast(const WorldCorners& scroll, const WorldCorners& last) const = 0;

    // Start padding and content length back to 0, for a list refilled from scratch. The items
    // are not touched: their owner clears them.
    virtual void ToBaseState() = 0;

protected:
    // Also makes the scroll view clamped: the content cannot be pulled past its ends.
    explicit BaseDynamicScrollRect(engine::ScrollRect& scrollRect);

    // Corners in the window's local space.
    WorldCorners ToLocal(const WorldCorners& corners) const;

private:
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _transform;
    float _deltaToRemove = 0;
};

}  // namespace app

#pragma once
// NeedAddLastChecker: asks for one more item at the end of a lazily filled list.
//
// Put it on the object that carries the list's scroll view; the scroll view's content holds the
// items, one child each, in display order. Every frame (LateUpdate, after the frame's updates)
// it raises NeedAddLast when the content has no children, or when the last child has come into
// the window, the scroll view's own rectangle:
//   vertical list    the last item's top edge is strictly above the window's bottom edge;
//   horizontal list  its left edge is strictly left of the window's right edge.
// The event comes at most once a frame, and again every frame while that holds, so a subscriber
// that appends one item per event fills the window one item a frame, and one that cannot append
// yet (its data still loading) just ignores the event and gets it again next frame.
//
// Usage:
//   auto& checker = scrollObject.AddComponent<app::NeedAddLastChecker>();
//   checker.NeedAddLast.Subscribe([this] { AppendOneCardIfAny(); });
//
// The axis is chosen once, when the component starts, from the scroll view on the same object:
// horizontal when horizontal scrolling is enabled (also with both axes), else vertical when
// vertical scrolling is, else none and the event is never raised. Geometry is read as laid out
// by the previous frame's layout pass, so an item appended in this frame counts from the next.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/scrolls/BaseChecker.h"

namespace app {

class NeedAddLastChecker : public engine::Component {
public:
    // Raised when one more item is wanted at the end of the list.
    engine::Event<> NeedAddLast;

    // The test in use; null until the component starts and when neither axis scrolls.
    const BaseChecker* Checker() const { return _checker.get(); }

    void Start() override;
    void LateUpdate() override;

private:
    std::unique_ptr<BaseChecker> _checker;
};

}  // namespace app

#pragma once
// DynamicScrollRect: base of a list component that keeps only the items near its window alive,
// creating them as they scroll into view at either end and removing them once they lie far
// beyond it. A concrete list derives from it and says where items come from:
//
//   IsElementsToAddFirstExists  the data has items before the first one shown
//   IsElementsToAddLastExists   the data has items after the last one shown
//   AddFirst / AddLast          make the next item and insert it with
//                               DynamicScroll()->AddToScrollFirst / AddToScrollLast
//   RemoveFirst / RemoveLast    take the content's first / last child for reuse, then call
//                               DynamicScroll()->RemoveFromScrollFirst / RemoveFromScrollLast
//                               (which detach the child without returning it)
//
// Each frame (LateUpdate) the content's end is handled before its start, and at each end at most
// one item is added or removed: an item is added when the end item has come into the window and
// the data has more; otherwise the end item is removed once it lies more than DeltaToRemove
// beyond the window (DeltaToRemove = the window's length along the axis x the modifier, taken
// when the component starts). An empty content only asks for AddLast.
//
// Put it on the object of the scroll view after the scroll view has its content and axes: the
// strategy is chosen when this component is created (Awake) -- horizontal when horizontal
// scrolling is enabled (also with both axes), else vertical, else none and nothing happens --
// and it needs the content's layout group of that axis.

#include <memory>

#include "engine/core/Component.h"
#include "ui/scrolls/BaseDynamicScrollRect.h"

namespace app {

class DynamicScrollRect : public engine::Component {
public:
    // `deltaRemoveModifier`: window lengths beyond the window after which an item is removed;
    // default 1.
    explicit DynamicScrollRect(float deltaRemoveModifier = 1) : _deltaRemoveModifier(deltaRemoveModifier) {}

    virtual bool IsElementsToAddFirstExists() const = 0;
    virtual bool IsElementsToAddLastExists() const = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Resets the strategy's padding and content length; the subclass clears its items itself.
    virtual void ToBaseState();

protected:
    // Null when neither axis scrolls (or before Awake).
    BaseDynamicScrollRect* DynamicScroll() const { return _dynamicScroll.get(); }

    virtual void AddFirst() = 0;
    virtual void AddLast() = 0;
    virtual void RemoveFirst() = 0;
    virtual void RemoveLast() = 0;

private:
    float _deltaRemoveModifier;
    std::unique_ptr<BaseDynamicScrollRect> _dynamicScroll;
};

}  // namespace app

#pragma once
// InfinityScrollRect: a scroll view whose items loop without end (BaseInfinityScrollRect.h).
//
// Put it on the object of a ScrollRectWithEvents that already has its content (with the layout
// group of the axis) and its axes: the strategy is chosen when this component is created --
// horizontal when horizontal scrolling is enabled (also with both axes), else vertical, else
// none and the items stay as they are.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Geometry.h"
#include "ui/scrolls/BaseInfinityScrollRect.h"

namespace engine {
class RectTransform;
}

namespace app {

class ScrollRectWithEvents;

class InfinityScrollRect : public engine::Component {
public:
    // `initializeOnStart`: take the content's children as the loop's items when the component
    // starts. `childsPivot`: the pivot every added item gets; default its centre.
    explicit InfinityScrollRect(bool initializeOnStart = false, engine::Vector2 childsPivot = {0.5f, 0.5f})
        : InititalizeOnStart(initializeOnStart), _childsPivot(childsPivot) {}

    bool InititalizeOnStart;

    // Gives each item the items' pivot and moves it under the content, where it stays on the
    // screen; the layout group then places it after the others.
    void AddItems(const std::vector<engine::RectTransform*>& items);

    // Null when neither axis scrolls.
    const BaseInfinityScrollRect* Strategy() const { return _infinityScrollRect.get(); }

    void Awake() override;
    void Start() override;

private:
    engine::Vector2 _childsPivot;
    engine::Ref<ScrollRectWithEvents> _scrollRect;
    std::unique_ptr<BaseInfinityScrollRect> _infinityScrollRect;
};

}  // namespace app

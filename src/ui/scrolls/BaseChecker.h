#pragma once
// The geometry tests of NeedAddLastChecker: has the last item of a list come into the window?
//
//   BaseChecker        the scroll view watched and its own rectangle (the window)
//   VerticalChecker    the last item's top edge is above the window's bottom edge
//   HorizontalChecker  the last item's left edge is left of the window's right edge
//
// Both comparisons are strict: an item that only touches the window's edge is not in view.

#include "engine/core/Ref.h"
#include "ui/scrolls/WorldCorners.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace app {

class BaseChecker {
public:
    // Keeps weak references: the scroll view and its rectangle may go before the checker.
    explicit BaseChecker(engine::ScrollRect& scrollRect);
    virtual ~BaseChecker() = default;

    // Null once destroyed.
    engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
    engine::RectTransform* Transform() const { return _transform.Get(); }

    // `scroll`: the window's world corners; `last`: the last item's.
    virtual bool NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const = 0;

private:
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _transform;
};

class VerticalChecker final : public BaseChecker {
public:
    using BaseChecker::BaseChecker;
    bool NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const override;
};

class HorizontalChecker final : public BaseChecker {
public:
    using BaseChecker::BaseChecker;
    bool NeedAddLast(const WorldCorners& scroll, const WorldCorners& last) const override;
};

}  // namespace app

/*
 * Reads, copies and adjusts rectangles through their anchors, pivot and size. The pivot change
 * relies on GetAnchoredPositionWithPivot, whose value it keeps constant. The list of children is
 * built with GetChildRect, so a single child without a layout rectangle makes the whole call throw
 * instead of returning a partial list.
 */
#include "ui/scrolls/LayoutRectExtensions.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace app {

std::array<engine::Vector2, 4> LayoutRectExtensions::GetWorldCorners(const engine::RectTransform& rect) {
    return rect.GetWorldCorners();
}

engine::RectTransform& LayoutRectExtensions::GetChildRect(const engine::RectTransform& rect, size_t index) {
    engine::GameObject& child = rect.GetGameObject().GetChild(index);
    if (auto* childRect = engine::RectTransform::Find(child)) return *childRect;
    throw engine::InvalidCastException("GetChildRect: child " + std::to_string(index) + " ('" + child.Name() +
                                       "') of '" + rect.GetGameObject().Name() + "' has no layout rectangle");
}

std::vector<engine::RectTransform*> LayoutRectExtensions::GetChildsRect(const engine::RectTransform& rect) {
    std::vector<engine::RectTransform*> children;
    const size_t count = rect.GetGameObject().ChildCount();
    children.reserve(count);
    for (size_t i = 0; i < count; ++i) children.push_back(&GetChildRect(rect, i));
    return children;
}

engine::Vector2 LayoutRectExtensions::GetSizeWithCurrentAnchors(const engine::RectTransform& rect) {
    return rect.Size();
}

void LayoutRectExtensions::CopySizeAndPositionTo(const engine::RectTransform& from, engine::RectTransform& to) {
    // The anchors go first because SetSizeWithCurrentAnchors below works with the ones `to` has at
    // that moment. Anchored positions are copied as plain numbers, so the two rectangles coincide
    // only under matching parents.
    to.SetAnchorMin(from.AnchorMin());
    to.SetAnchorMax(from.AnchorMax());
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetPivot(from.Pivot());
    const engine::Vector2 size = GetSizeWithCurrentAnchors(from);
    to.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, size.X);
    to.SetSizeWithCurrentAnchors(engine::Axis::Vertical, size.Y);
}

engine::Vector2 LayoutRectExtensions::GetAnchoredPositionWithPivot(const engine::RectTransform& rect) {
    const engine::Vector2 size = rect.SizeDelta(), pivot = rect.Pivot(), anchored = rect.AnchoredPosition();
    return {size.X * pivot.X - anchored.X, size.Y * pivot.Y - anchored.Y};
}

void LayoutRectExtensions::SetPivotWithSamePosition(engine::RectTransform& rect, engine::Vector2 newPivot) {
    // Must be taken before the pivot changes. With width 100, pivot 0 and anchored x 20, p.X is
    // -20; a new pivot of 0.5 gives 50 + 20 = 70, and the left edge stays at 70 - 50 = 20.
    const engine::Vector2 p = GetAnchoredPositionWithPivot(rect);
    rect.SetPivot(newPivot);
    const engine::Vector2 size = rect.SizeDelta();
    rect.SetAnchoredPosition({size.X * newPivot.X - p.X, size.Y * newPivot.Y - p.Y});
}

}  // namespace app

#pragma once
// LayoutRectExtensions: measuring and copying layout rectangles.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class RectTransform;
}

namespace app {

struct LayoutRectExtensions {
    // Bottom-left, top-left, top-right, bottom-right, in world space (y up).
    static std::array<engine::Vector2, 4> GetWorldCorners(const engine::RectTransform& rect);
    // Child `index`; throws engine::InvalidCastException when that child has no layout
    // rectangle (and std::out_of_range for a bad index).
    static engine::RectTransform& GetChildRect(const engine::RectTransform& rect, size_t index);
    // Every child in sibling order; throws like GetChildRect.
    static std::vector<engine::RectTransform*> GetChildsRect(const engine::RectTransform& rect);
    // Width and height as laid out.
    static engine::Vector2 GetSizeWithCurrentAnchors(const engine::RectTransform& rect);
    // Anchors, anchored position and pivot, then the laid-out width and height (under `to`'s
    // anchors).
    static void CopySizeAndPositionTo(const engine::RectTransform& from, engine::RectTransform& to);
    // Size delta times pivot minus anchored position, per axis.
    static engine::Vector2 GetAnchoredPositionWithPivot(const engine::RectTransform& rect);
    // Moves the pivot without moving the rectangle on the screen.
    static void SetPivotWithSamePosition(engine::RectTransform& rect, engine::Vector2 newPivot);
};

}  // namespace app

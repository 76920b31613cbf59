#pragma once
// WorldCorners: the four corners of a layout rectangle in world space (logical pixels, origin
// bottom-left, y up), in the order bottom-left (0), top-left (1), top-right (2), bottom-right (3),
// as LayoutRectExtensions::GetWorldCorners returns them. The scroll views' geometry tests take
// the window's corners first and an item's corners second.

#include <array>

#include "engine/core/Color.h"

namespace app {

using WorldCorners = std::array<engine::Vector2, 4>;

}  // namespace app

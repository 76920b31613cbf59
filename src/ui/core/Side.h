#pragma once
// Side: the edge of its parent to which a side page's panel is hidden, and so the axis and the
// direction in which it is dragged out.

#include <cstdint>

namespace app {

enum class Side : std::int32_t { Top = 0, Left = 1, Right = 2, Bottom = 3 };

}  // namespace app

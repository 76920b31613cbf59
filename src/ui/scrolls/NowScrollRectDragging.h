#pragma once
// Who owns the drag in progress of a LinkedScrollRect.

#include <cstdint>

namespace app {

enum class NowScrollRectDragging : std::int32_t {
    Undetected = 0,  // the drag began but its first movement has not decided yet
    This = 1,        // the strip itself scrolls
    Linked = 2,      // the enclosing scroll view scrolls
};

}  // namespace app

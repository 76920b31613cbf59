#pragma once
// Flags that change how a reader reads its statement. Every reader of the app uses Default.

#include <cstdint>

namespace app {

enum class CommandBehavior : uint32_t {
    Default = 0,
    SingleRow = 1u << 0,  // Read() yields at most one row; the rest of the result is never stepped
};

constexpr bool HasFlag(CommandBehavior behavior, CommandBehavior flag) {
    return (static_cast<uint32_t>(behavior) & static_cast<uint32_t>(flag)) != 0;
}

}  // namespace app

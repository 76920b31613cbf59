#pragma once
// Engine callbacks (component notifications, queued actions, worker jobs, event handlers called
// by the engine) run inside a guard: an exception that escapes is written to the log and the
// frame loop goes on, as a real engine does.

#include <exception>
#include <string_view>
#include <utility>

namespace engine {

void LogEscapedException(std::string_view where, const std::exception_ptr& error);

template <typename F>
bool RunGuarded(std::string_view where, F&& callback) noexcept {
    try {
        std::forward<F>(callback)();
        return true;
    } catch (...) {
        LogEscapedException(where, std::current_exception());
        return false;
    }
}

}  // namespace engine

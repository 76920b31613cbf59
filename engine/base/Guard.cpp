#include "engine/base/Guard.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {

void LogEscapedException(std::string_view where, const std::exception_ptr& error) {
    try {
        Log::Write(LogLevel::Exception, Log::Describe(error) + " (escaped from " + std::string(where) + ")");
    } catch (...) {
        // Logging must never take the frame loop down.
    }
}

}  // namespace engine

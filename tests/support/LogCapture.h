#pragma once
// LogCapture: collects every line the engine log writes while it lives, and silences stderr
// meanwhile. It is a sink of the log (Log::AddSink), so it sees exactly what every other sink sees.
// Not nestable with itself on the stderr switch: the outermost capture restores it.

#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogEntry> Entries() const;
    std::vector<engine::LogEntry> Entries(engine::LogLevel level) const;
    // True when an entry of that level contains the text.
    bool Contains(engine::LogLevel level, std::string_view text) const;
    std::size_t Count() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<engine::LogEntry> _entries;
    bool _previousStderr;
    engine::Log::SinkId _sink;
};

}  // namespace test

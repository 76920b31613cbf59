/*
 * Registers a log sink that copies every entry into a list, and answers queries on that list under
 * one mutex. Both Entries() forms return copies, so a test can go through them while logging
 * continues.
 */
#include "test/support/LogCapture.h"

namespace test {

// Members initialise in declaration order, so the mutex and the list exist before the sink that
// uses them is registered.
LogCapture::LogCapture()
    : _previousStderr(engine::Log::SetStderrEnabled(false)),
      _sink(engine::Log::AddSink([this](const engine::LogEntry& entry) {
          std::lock_guard lock(_mutex);
          _entries.push_back(entry);
      })) {}

LogCapture::~LogCapture() {
    // The sink holds `this`, so it goes before the members it writes to are destroyed.
    engine::Log::RemoveSink(_sink);
    engine::Log::SetStderrEnabled(_previousStderr);
}

std::vector<engine::LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<engine::LogEntry> LogCapture::Entries(engine::LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<engine::LogEntry> result;
    for (const auto& e : _entries)
        if (e.Level == level) result.push_back(e);
    return result;
}

bool LogCapture::Contains(engine::LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (const auto& e : _entries)
        if (e.Level == level && e.Text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace test

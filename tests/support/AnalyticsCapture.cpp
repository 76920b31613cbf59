/*
 * Turns each analytics call into one Record appended to a shared list, which a test then reads
 * back. Every method takes the same mutex, so reports may arrive on other threads than the one
 * that looks at them. Records() returns a copy, which later reports and Clear() leave unchanged.
 */
#include "test/support/AnalyticsCapture.h"

namespace test {

void RecordingAnalytics::CustomEvent(const std::string& name, const engine::AnalyticsParameters& parameters) {
    std::lock_guard lock(_mutex);
    _records.push_back({RecordKind::CustomEvent, name, parameters});
}

void RecordingAnalytics::Error(const std::string& message, const std::string& stackTrace) {
    std::lock_guard lock(_mutex);
    _records.push_back({RecordKind::Error, message, {{"stackTrace", stackTrace}}});
}

void RecordingAnalytics::UnhandledException(const std::string& type, const std::string& message) {
    std::lock_guard lock(_mutex);
    _records.push_back({RecordKind::UnhandledException, type, {{"message", message}}});
}

std::vector<RecordingAnalytics::Record> RecordingAnalytics::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

std::size_t RecordingAnalytics::Count(RecordKind kind) const {
    std::lock_guard lock(_mutex);
    std::size_t n = 0;
    for (const auto& r : _records)
        if (r.Kind == kind) ++n;
    return n;
}

void RecordingAnalytics::Clear() {
    std::lock_guard lock(_mutex);
    _records.clear();
}

}  // namespace test

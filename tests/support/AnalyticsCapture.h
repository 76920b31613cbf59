#pragma once
// The analytics client's double: RecordingAnalytics keeps every report in memory, in order, and
// AnalyticsCapture installs one for its lifetime (restoring the previous client after).

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/ServiceSlot.h"
#include "engine/platform/Analytics.h"

namespace test {

class RecordingAnalytics final : public engine::IAnalyticsClient {
public:
    enum class RecordKind { CustomEvent, Error, UnhandledException };
    struct Record {
        RecordKind Kind;
        std::string Name;                        // event name, error message, or exception type
        engine::AnalyticsParameters Parameters;  // event parameters; for errors {"stackTrace", ...};
                                                 // for exceptions {"message", ...}
    };

    void CustomEvent(const std::string& name, const engine::AnalyticsParameters& parameters) override;
    void Error(const std::string& message, const std::string& stackTrace) override;
    void UnhandledException(const std::string& type, const std::string& message) override;

    std::vector<Record> Records() const;
    std::size_t Count(RecordKind kind) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Record> _records;
};

class AnalyticsCapture : public engine::ScopedService<engine::IAnalyticsClient, RecordingAnalytics> {
public:
    AnalyticsCapture() : ScopedService(engine::Analytics::Slot(), std::make_shared<RecordingAnalytics>()) {}
    RecordingAnalytics& Recorder() { return Service(); }
};

}  // namespace test

#pragma once
// The analytics client: custom events with parameters, errors with a message and a stack trace,
// and unhandled exceptions. The app reports through Analytics::Client(); the desktop build writes
// JSON lines into the data folder (JsonLinesAnalytics), tests install a RecordingAnalytics.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ServiceSlot.h"

namespace engine {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;
    virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void Error(const std::string& message, const std::string& stackTrace) = 0;
    // `type` is the exception's type name, `message` its text.
    virtual void UnhandledException(const std::string& type, const std::string& message) = 0;
};

class Analytics {
public:
    // Where the client is installed (tests install theirs with ScopedService).
    static ServiceSlot<IAnalyticsClient>& Slot();
    // The installed client; a client that drops everything when none was installed. Thread-safe:
    // the returned pointer keeps the client alive even if another one is installed meanwhile.
    static std::shared_ptr<IAnalyticsClient> Client();
    // Installs `client` (null restores the dropping client) and returns the previous one.
    static std::shared_ptr<IAnalyticsClient> SetClient(std::shared_ptr<IAnalyticsClient> client);
    // Reports an exception object as an unhandled exception (type demangled).
    static void ReportException(const std::exception_ptr& exception);
};

// Test double: keeps every report in memory, in order.
class RecordingAnalytics final : public IAnalyticsClient {
public:
    enum class RecordKind { CustomEvent, Error, UnhandledException };
    struct Record {
        RecordKind Kind;
        std::string Name;                // event name, error message, or exception type
        AnalyticsParameters Parameters;  // event parameters; for errors {"stackTrace", ...}; for
                                         // exceptions {"message", ...}
    };

    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void Error(const std::string& message, const std::string& stackTrace) override;
    void UnhandledException(const std::string& type, const std::string& message) override;

    std::vector<Record> Records() const;
    size_t Count(RecordKind kind) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Record> _records;
};

// Installs a RecordingAnalytics for its lifetime and restores the previous client after.
class AnalyticsCapture {
public:
    AnalyticsCapture();
    ~AnalyticsCapture();
    AnalyticsCapture(const AnalyticsCapture&) = delete;
    AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;
    RecordingAnalytics& Recorder() { return *_recorder; }
    RecordingAnalytics* operator->() { return _recorder.get(); }

private:
    std::shared_ptr<RecordingAnalytics> _recorder;
    std::shared_ptr<IAnalyticsClient> _previous;
};

}  // namespace engine

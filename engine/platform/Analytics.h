#pragma once
// The analytics client: custom events with parameters, errors with a message and a stack trace,
// and unhandled exceptions. The app reports through Analytics::Client(); the desktop build writes
// JSON lines into the data folder (JsonLinesAnalytics); tests install a recording client in the
// slot.

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ServiceSlot.h"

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
    // Installs `client` (null restores the dropping client) and returns the previous one (null
    // when none had been installed or used yet).
    static std::shared_ptr<IAnalyticsClient> SetClient(std::shared_ptr<IAnalyticsClient> client);
    // Reports an exception object as an unhandled exception (type demangled).
    static void ReportException(const std::exception_ptr& exception);
};

}  // namespace engine

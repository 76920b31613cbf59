/*
 * Keeps one process-wide slot whose fallback client discards every report, so code can report
 * before a client is installed. ReportException turns an exception into text, splits it into type
 * and message, and passes both to the current client.
 */
#include "engine/platform/Analytics.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

class DroppingAnalytics final : public IAnalyticsClient {
public:
    void CustomEvent(const std::string&, const AnalyticsParameters&) override {}
    void Error(const std::string&, const std::string&) override {}
    void UnhandledException(const std::string&, const std::string&) override {}
};

}  // namespace

ServiceSlot<IAnalyticsClient>& Analytics::Slot() {
    static ServiceSlot<IAnalyticsClient> slot(
        []() -> std::shared_ptr<IAnalyticsClient> { return std::make_shared<DroppingAnalytics>(); });
    return slot;
}

std::shared_ptr<IAnalyticsClient> Analytics::Client() { return Slot().Get(); }

std::shared_ptr<IAnalyticsClient> Analytics::SetClient(std::shared_ptr<IAnalyticsClient> client) {
    return Slot().Set(std::move(client));
}

void Analytics::ReportException(const std::exception_ptr& exception) {
    std::string described = Log::Describe(exception);
    // Splits at the first colon followed by a space: "std::runtime_error: disk: full" gives
    // "std::runtime_error" and "disk: full". Without one, the whole text becomes the type.
    auto colon = described.find(": ");
    std::string type = colon == std::string::npos ? described : described.substr(0, colon);
    std::string message = colon == std::string::npos ? std::string() : described.substr(colon + 2);
    Client()->UnhandledException(type, message);
}

}  // namespace engine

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
    auto colon = described.find(": ");
    std::string type = colon == std::string::npos ? described : described.substr(0, colon);
    std::string message = colon == std::string::npos ? std::string() : described.substr(colon + 2);
    Client()->UnhandledException(type, message);
}

void RecordingAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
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

size_t RecordingAnalytics::Count(RecordKind kind) const {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    for (const auto& r : _records)
        if (r.Kind == kind) ++n;
    return n;
}

void RecordingAnalytics::Clear() {
    std::lock_guard lock(_mutex);
    _records.clear();
}

AnalyticsCapture::AnalyticsCapture()
    : _recorder(std::make_shared<RecordingAnalytics>()), _previous(Analytics::SetClient(_recorder)) {}

AnalyticsCapture::~AnalyticsCapture() { Analytics::SetClient(_previous); }

}  // namespace engine

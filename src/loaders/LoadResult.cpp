/*
 * Sorts a finished request's answer into a LoadStatus, mostly by looking for known phrases in its
 * error text. GetLoadStatus runs its checks top down and returns at the first match, so their
 * order decides an answer that fits several. On some branches it calls ReportEvent, ReportError or
 * both before returning, and these pass the stored fields to the log and to analytics.
 */
#include "loaders/LoadResult.h"

#include <initializer_list>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/Analytics.h"

namespace app {
namespace {

bool ContainsAny(const std::string& text, std::initializer_list<std::string_view> parts) {
    // An empty part would match every text, since find returns 0 for it; an empty list matches
    // nothing.
    for (std::string_view part : parts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

LoadResult::LoadResult(std::int64_t responseCode, std::string error, std::string urlToFile)
    : _responseCode(responseCode), _error(std::move(error)), _urlToFile(std::move(urlToFile)) {}

LoadStatus LoadResult::GetLoadStatus() const {
    if (_responseCode == 200) return LoadStatus::Success;
    // The text counts only for code 0: code 500 with "Request timeout" skips this block and ends
    // as UnknownError through ReportError alone. Code 0 with an empty text ends the same way.
    if (_responseCode == 0 && !_error.empty()) {
        if (ContainsAny(_error, {"Request aborted"})) return LoadStatus::Cancel;
        if (ContainsAny(_error, {"Cannot resolve destination host", "Cannot connect to destination host",
                                 "Failed to receive data", "Received no data in response"})) {
            ReportEvent();
            return LoadStatus::ConnectionError;
        }
        if (ContainsAny(_error, {"SSL CA certificate error", "Unable to complete SSL connection"}))
            return LoadStatus::InternalError;
        if (ContainsAny(_error, {"502 HTTP/1.1 502 Bad Gateway"})) {
            ReportEvent();
            return LoadStatus::InternalError;
        }
        if (ContainsAny(_error, {"Request timeout"})) {
            ReportEvent();
            return LoadStatus::ConnectionError;
        }
        ReportError();
        ReportEvent();
        return LoadStatus::UnknownError;
    }
    if (_responseCode == 404) return LoadStatus::InternalError;
    ReportError();
    return LoadStatus::UnknownError;
}

void LoadResult::ReportError() const {
    std::string message = std::to_string(_responseCode) + " " + _error + " " + _urlToFile;
    engine::Log::Error(message);
    engine::Analytics::Client()->Error(message, "");
}

void LoadResult::ReportEvent() const {
    engine::Analytics::Client()->CustomEvent("Connection error", {{"Error", _error}, {"UrlToFile", _urlToFile}});
    engine::Log::Info(_error);
}

}  // namespace app

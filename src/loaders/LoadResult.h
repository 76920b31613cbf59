#pragma once
// LoadResult: what one finished copy request answered, and what that means for the app.
//
// GetLoadStatus() classifies the answer, in this order (all text tests are case-sensitive
// substring tests):
//   code 200                                                  -> Success
//   code 0 and a non-empty error:
//     "Request aborted"                                       -> Cancel
//     "Cannot resolve destination host", "Cannot connect to destination host",
//     "Failed to receive data", "Received no data in response" -> event, ConnectionError
//     "SSL CA certificate error", "Unable to complete SSL connection" -> InternalError
//     "502 HTTP/1.1 502 Bad Gateway"                          -> event, InternalError
//     "Request timeout"                                       -> event, ConnectionError
//     anything else                                           -> error, event, UnknownError
//   any other answer: code 404                                -> InternalError
//                     otherwise                               -> error, UnknownError
// "event": a "Connection error" analytics event with the parameters "Error" and "UrlToFile",
// then the error text logged as information. "error": "<code> <error> <url>" logged as an error
// and reported to analytics as an error with an empty stack trace.

#include <cstdint>
#include <string>

#include "loaders/LoadStatus.h"

namespace app {

class LoadResult {
public:
    LoadResult(std::int64_t responseCode, std::string error, std::string urlToFile);

    std::int64_t ResponseCode() const { return _responseCode; }  // 0 when there was none
    const std::string& Error() const { return _error; }          // empty on success
    const std::string& UrlToFile() const { return _urlToFile; }  // the requested location

    // Classifies the answer and reports it as the table above says. Each call reports again.
    LoadStatus GetLoadStatus() const;

private:
    void ReportError() const;
    void ReportEvent() const;

    std::int64_t _responseCode;
    std::string _error;
    std::string _urlToFile;
};

}  // namespace app

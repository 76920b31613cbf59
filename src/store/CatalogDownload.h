#pragma once
// CatalogDownload: one file of a catalog site fetched into a local file through the engine's
// request facility, resumed when it was cut short and checked against the size and SHA-256 the
// signed manifest gives, before anyone may use it.
//
// Flow of one Fetch:
//   the file is there already with the expected size  -> checked, no request
//   a part of it is there (an earlier attempt was cut) -> asked for from where it stopped
//   the server continues it (206) or sends it whole (200, as Python's http.server does)
//   the connection is cut with bytes received          -> asked again from there, a few times
//   416 (the part is not a prefix any more)            -> started over once
//   the body is complete                                -> size and hash checked on a worker;
//                                                          a mismatch deletes the file
// The caller moves the checked file where it belongs.
//
// Main thread: the request runs on its own thread and is polled once per frame; the hash runs on
// a worker. Cancelling the token aborts the request and ends the task with OperationCanceled.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/platform/HttpTransfer.h"

namespace app {

struct CatalogFetch {
    std::string Url;
    std::filesystem::path File;  // where the body goes; kept after a failure, for resuming
    uint64_t MaxBytes = 0;       // a bound on the body, when no exact size is known
    // When given: the body must have exactly this size and hash (lower-case hex).
    std::optional<std::pair<uint64_t, std::string>> Expected;
    std::vector<std::pair<std::string, std::string>> Headers;  // conditional requests
    engine::HttpTimeouts Timeouts;
    std::function<void(uint64_t bytes, uint64_t total)> Progress;  // bytes in the file so far

    static CatalogFetch Of(std::string url, std::filesystem::path file, uint64_t maxBytes,
                           std::optional<std::pair<uint64_t, std::string>> expected = std::nullopt) {
        CatalogFetch fetch;
        fetch.Url = std::move(url);
        fetch.File = std::move(file);
        fetch.MaxBytes = maxBytes;
        fetch.Expected = std::move(expected);
        return fetch;
    }
};

struct CatalogFetchResult {
    enum class Kind {
        Done,         // the file is complete (and matches what was expected)
        NotModified,  // 304: the validators still hold; nothing was written
        Failed,       // no answer, an error answer, a stall, a cut that did not resume
        DiskFull,     // the file could not be written: no space left
        Mismatch,     // the body is not what the manifest says (it was deleted)
    } Outcome = Kind::Failed;
    std::string Error;  // what went wrong, for the log and Settings
    int64_t ResponseCode = 0;
    uint64_t ReceivedBytes = 0;  // over every request made, headers included
    std::string ETag;
    std::string LastModified;
};

class CatalogDownload {
public:
    static constexpr int MaxAttempts = 4;  // requests per Fetch when the connection keeps being cut

    static engine::Task<CatalogFetchResult> Fetch(CatalogFetch fetch, engine::CancellationToken token);
};

}  // namespace app

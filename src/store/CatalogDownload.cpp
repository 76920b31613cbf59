/*
 * Fetches one file over HTTP into a local path and vouches for its bytes when a size and hash are
 * given. Fetch loops over a bounded number of attempts, and the file on disk is the state carried
 * between them: its size at the top of each round decides whether to skip the request, resume or
 * begin afresh. RunCatalogRequest performs one request, and Fetch sorts its result into a final
 * outcome or another round. Most failures come back as a result, while cancellation leaves as an
 * exception.
 */
#include "store/CatalogDownload.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/Sha256.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/DownloadHandlerFile.h"
#include "engine/platform/WebRequest.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// On an error file_size returns the largest value its type can hold, so the error is tested and a
// missing file counts as 0 bytes.
uint64_t SizeOrZero(const fs::path& file) {
    std::error_code error;
    uint64_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

// A used-up quota counts as a full disk too.
bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

// One request into `fetch.File`, resumed when `resume` and the file holds bytes. Polled once per
// frame until it is done.
engine::Task<std::unique_ptr<engine::WebRequest>> RunCatalogRequest(CatalogFetch fetch, bool resume,
                                                                    engine::CancellationToken token) {
    // `fetch` is taken by value, so the coroutine owns its url, path and callback for as long as
    // it is suspended.
    auto request = engine::WebRequest::Get(fetch.Url);
    auto handler = std::make_unique<engine::DownloadHandlerFile>(
        fetch.File, resume ? engine::DownloadFileMode::Keep : engine::DownloadFileMode::Truncate);
    for (const auto& [name, value] : fetch.Headers) request->SetRequestHeader(name, value);
    // An exact size, when known, takes precedence over MaxBytes. If neither gives a number above
    // 0, the request gets no bound and Progress is told a total of 0.
    const uint64_t bound = fetch.Expected ? fetch.Expected->first : fetch.MaxBytes;
    if (bound > 0) request->SetMaxBytes(bound);
    request->SetTimeouts(fetch.Timeouts);
    request->SetDownloadHandler(std::move(handler));
    request->SendWebRequest();
    // No real count equals this start value, so the first poll reports even when it finds 0 bytes.
    // After that only a changed count is reported.
    uint64_t reported = UINT64_MAX;
    try {
        while (!request->IsDone()) {
            co_await engine::NextFrame(token);
            const uint64_t bytes = request->DownloadedBytes();
            if (fetch.Progress && bytes != reported) fetch.Progress(bytes, bound);
            reported = bytes;
        }
    } catch (const engine::OperationCanceled&) {
        // The transfer is stopped before the exception goes on, so a cancelled fetch does not go
        // on writing to the file.
        request->Abort();
        throw;
    }
    co_return request;
}

}  // namespace

engine::Task<CatalogFetchResult> CatalogDownload::Fetch(CatalogFetch fetch, engine::CancellationToken token) {
    CatalogFetchResult result;
    // Shared by the 416 case and the mismatch case: together they may throw the file away and
    // begin again only once per Fetch.
    bool startedOver = false;
    fs::create_directories(fetch.File.parent_path());
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const uint64_t had = SizeOrZero(fetch.File);
        // A file complete already (a check interrupted after its download) needs no request.
        const bool complete = fetch.Expected && had == fetch.Expected->first && had > 0;
        if (!complete) {
            std::unique_ptr<engine::WebRequest> request;
            try {
                // Resuming needs an expected hash, because only that can show whether the old and
                // new bytes fit together. Without one, as for a manifest, leftover bytes are
                // truncated.
                request = co_await RunCatalogRequest(fetch, fetch.Expected.has_value() && had > 0, token);
            } catch (const engine::OperationCanceled&) {
                throw;
            } catch (const std::exception& e) {
                // The file could not even be created.
                result.Error = e.what();
                // An exception carries no errno here, so a full disk is recognised by the words in
                // its message.
                result.Outcome = result.Error.find("Disk full.") != std::string::npos
                                     ? CatalogFetchResult::Kind::DiskFull
                                     : CatalogFetchResult::Kind::Failed;
                co_return result;
            }
            // The bytes add up over all attempts, while the response code, error and validators
            // are those of the latest request.
            result.ReceivedBytes += request->ReceivedBytes();
            result.ResponseCode = request->ResponseCode();
            result.Error = request->Error();
            result.ETag = request->ResponseHeader("ETag");
            result.LastModified = request->ResponseHeader("Last-Modified");
            const engine::WebRequestResult outcome = request->Result();
            const int writeError = request->GetDownloadHandler()->WriteError();
            const uint64_t now = request->DownloadedBytes();
            // Everything needed has been read out by now. The request and the handler it owns are
            // gone before the file is removed, hashed or requested again.
            request.reset();
            if (outcome == engine::WebRequestResult::DataProcessingError) {
                result.Outcome =
                    IsDiskFull(writeError) ? CatalogFetchResult::Kind::DiskFull : CatalogFetchResult::Kind::Failed;
                co_return result;
            }
            if (outcome == engine::WebRequestResult::ProtocolError) {
                // The kept part no longer fits the file on the server: once more, from nothing.
                if (result.ResponseCode == 416 && !startedOver) {
                    startedOver = true;
                    fs::remove(fetch.File);
                    continue;
                }
                result.Outcome = CatalogFetchResult::Kind::Failed;
                co_return result;
            }
            if (outcome != engine::WebRequestResult::Success) {
                // A connection cut after some bytes is resumed from there; anything else (a stall,
                // no connection) waits for the next check.
                const bool cut =
                    result.Error.starts_with("Failed to receive data") || result.Error.starts_with("Received no data");
                // The attempt must have added bytes, or a server that cuts at once would be asked
                // in vain. With 1000 bytes before and 5000 after, the next round resumes; a cut on
                // the fourth attempt fails.
                if (fetch.Expected && cut && now > had && attempt + 1 < MaxAttempts) continue;
                result.Outcome = CatalogFetchResult::Kind::Failed;
                co_return result;
            }
            if (result.ResponseCode == 304) {
                result.Outcome = CatalogFetchResult::Kind::NotModified;
                co_return result;
            }
        }
        if (fetch.Expected) {
            const auto [size, sha] = *fetch.Expected;
            const fs::path file = fetch.File;
            const uint64_t actual = SizeOrZero(file);
            std::string hash;
            // The hash is worked out only when the size fits, since a wrong size settles the
            // matter without reading the file.
            if (actual == size) {
                auto hashing = engine::RunOnWorker([file] { return Sha256HexOfFile(file); }, token);
                hash = co_await hashing;
            }
            if (actual != size || hash != sha) {
                std::error_code ignored;
                fs::remove(file, ignored);
                // A resumed body that does not add up may be a server that changed the file meanwhile:
                // one fresh try before the file counts as wrong.
                if (had > 0 && !startedOver) {
                    // This covers a file of the right size but wrong content that was found on
                    // disk as well: it skipped the request, is deleted here, and the next round
                    // downloads it from the first byte.
                    startedOver = true;
                    continue;
                }
                result.Outcome = CatalogFetchResult::Kind::Mismatch;
                result.Error = actual != size
                                   ? "the file has " + std::to_string(actual) + " bytes, not " + std::to_string(size)
                                   : "the file's SHA-256 is " + hash + ", not " + sha;
                co_return result;
            }
        }
        result.Outcome = CatalogFetchResult::Kind::Done;
        // A cut after the last byte leaves its message here; the next round finds the file
        // complete, makes no request and so does not overwrite it.
        result.Error.clear();
        co_return result;
    }
    // Reached when the last permitted attempt ended in a start over, for example three cuts
    // followed by a 416: the file is deleted and no attempt is left.
    result.Outcome = CatalogFetchResult::Kind::Failed;
    if (result.Error.empty()) result.Error = "the download did not finish";
    co_return result;
}

}  // namespace app

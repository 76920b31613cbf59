#pragma once
// WebRequest: the engine's request facility. A GET of a packaged asset, any local file or an
// HTTP(S) location, whose body a DownloadHandlerFile writes to a file, copied (or fetched) by a
// thread of the request's own while the main thread polls Result() and DownloadProgress() once
// per frame.
//
// Locations:
//   "/abs/path"              a plain absolute path
//   "rel/path"               a plain relative path: below Paths::PackagedAssetsFolder(), as the
//                            folder is when the request is created; ".." may not leave it
//   "file:///abs/path"       a file URL (also "file://localhost/..."); %XX escapes are decoded
//   "jar:file:///abs/path"   the same; the form the texture loader uses for local files
//   "http://...", "https://..."  fetched through libcurl (HttpTransfer.h): certificates checked,
//                            redirects bounded, timeouts (SetTimeouts), a bound on the size
//                            (SetMaxBytes), request headers (SetRequestHeader), the answer's
//                            headers (ResponseHeader), and resuming: a handler opened with
//                            DownloadFileMode::Keep on a file of N bytes asks for the bytes from
//                            N on (IsResumed() tells whether the server continued the file or
//                            sent it whole; either way the file ends up holding the whole body)
// Any other "scheme://" location is accepted but fails when sent.
//
// States, one field (Result()):
//   InProgress            created, then sent and copying
//   Success               the whole body was written and the file closed
//   ProtocolError         the source does not exist
//   ConnectionError       aborted, the source could not be read, or an unsupported location
//   DataProcessingError   writing (or closing) the destination failed
//   created --SendWebRequest()--> copying --worker--> one of the final states
//   created or copying --Abort() / Dispose()--> ConnectionError "Request aborted"
// A final state never changes again.
//
// Outcomes:
//   Result               ResponseCode  Error()
//   Success              200           ""
//   Success              304, 206...   ""             (HTTP: any answer below 400)
//   ProtocolError        404           "HTTP/1.1 404 Not Found"
//   ProtocolError        4xx, 5xx      the status line (HTTP)
//   ConnectionError      0             "Request timeout: ..."                  (HTTP: stalled or too slow)
//   ConnectionError      0             "Cannot connect to destination host: ..." (HTTP)
//   ConnectionError      0             "SSL CA certificate error: ..."         (HTTP: certificate refused)
//   ConnectionError      0             "Response larger than expected"         (HTTP: past SetMaxBytes)
//   ConnectionError      0             "Request aborted"
//   ConnectionError      0             "Failed to receive data: <system text>"
//   ConnectionError      0             "Cannot resolve destination host: <host>"   (file://host/)
//   ConnectionError      0             "Unsupported protocol: <scheme>"
//   DataProcessingError  0             "Failed to write data: <system text>"
// After a DataProcessingError the handler's WriteError() holds the errno of the failed write and
// ThrowIfWriteFailed() raises the matching exception ("Disk full." for ENOSPC).
//
// Threads: everything but the copy runs on the creating thread, normally the main thread, and
// none of it blocks on the copy except Dispose(), which waits for the worker to stop (at most
// one chunk, a few milliseconds; a network request is woken at once). A copy of a local file
// counts as background work (BackgroundWork.h) while it runs; a network request does not, since
// a manual-clock run must not wait for a server. Abort() returns at once; the worker stops after its current
// chunk and then closes (and, if asked, deletes) the file. Abort() and Dispose() may be called
// at any time and any number of times.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/DownloadHandlerFile.h"
#include "engine/platform/HttpTransfer.h"

namespace engine {

enum class WebRequestResult {
    InProgress,
    Success,
    ConnectionError,
    ProtocolError,
    DataProcessingError,
};

class WebRequest {
public:
    // A GET of `url` (see Locations). Throws ArgumentException when the location holds a NUL
    // character (raw or escaped) or a relative path that leaves the packaged-assets folder.
    static std::unique_ptr<WebRequest> Get(std::string url);
    explicit WebRequest(std::string url);
    ~WebRequest();  // Dispose()
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return _url; }

    // The request owns its handler. Must be set before SendWebRequest().
    void SetDownloadHandler(std::unique_ptr<DownloadHandlerFile> handler);
    // Null before one is set and after Dispose().
    DownloadHandlerFile* GetDownloadHandler() const { return _handler.get(); }

    // ---- HTTP(S) only; set before SendWebRequest(), ignored for local files -----------------
    // Sends `name: value` with the request. Throws ArgumentException for a line break in either
    // or a colon in the name.
    void SetRequestHeader(std::string name, std::string value);
    // The file may not grow past `bytes` (0 = no bound): a larger answer fails at once.
    void SetMaxBytes(uint64_t bytes);
    void SetTimeouts(HttpTimeouts timeouts);
    bool IsNetworkRequest() const { return _isHttp; }
    // After the request is done: a header of the final answer (name in any letter case), or
    // empty; the bytes received (headers and body of every answer); whether a resumed request
    // was continued (206) rather than sent whole.
    std::string ResponseHeader(const std::string& name) const;
    uint64_t ReceivedBytes() const;
    bool IsResumed() const;

    // Starts the copy on the request's thread. Throws InvalidOperationException when no handler
    // is set, or when the request was already sent, aborted or disposed.
    void SendWebRequest();
    // Ends a request that is not final yet with ConnectionError "Request aborted", at once; the
    // file is closed, and deleted when the handler's RemoveFileOnAbort() is set. No effect on a
    // final request.
    void Abort();
    // Aborts, waits for the worker to stop and releases the handler. The destructor calls it.
    void Dispose();

    WebRequestResult Result() const { return _result.load(std::memory_order_acquire); }
    bool IsDone() const { return Result() != WebRequestResult::InProgress; }
    // Fraction of the source written, 0..1; 1 once the result is Success. Any thread.
    float DownloadProgress() const { return _progress.load(std::memory_order_relaxed); }
    uint64_t DownloadedBytes() const { return _downloadedBytes.load(std::memory_order_relaxed); }
    // 200, 404, or 0 (see Outcomes); 0 while in progress.
    int64_t ResponseCode() const;
    // The error text of a failed request; empty while in progress and on success.
    std::string Error() const;

    // Process-wide: requests sent from now on copy at most this many bytes per second, in
    // chunks of about a twentieth of it, so that progress bars and cancellation can be watched
    // on a fast disk. 0 (the default) copies as fast as the machine can.
    static void SetSimulatedBandwidth(uint64_t bytesPerSecond);
    static uint64_t SimulatedBandwidth();

private:
    struct Outcome {
        WebRequestResult Result = WebRequestResult::InProgress;
        int64_t ResponseCode = 0;
        std::string Error;
    };

    void Run(uint64_t bandwidth);
    Outcome Copy(uint64_t bandwidth);
    Outcome Fetch();
    // Sleeps until `bytes` fit the bandwidth since `start`; returns false when aborted meanwhile.
    bool Throttle(uint64_t bytes, uint64_t bandwidth, std::chrono::steady_clock::time_point start);
    // Makes `outcome` the result unless the request is final already. Returns whether it did.
    bool Publish(Outcome outcome);

    std::string _url;
    std::filesystem::path _source;  // resolved by the constructor; empty for unsupported locations
    std::string _locationError;     // the error text of an unsupported location
    bool _isHttp = false;
    HttpOptions _httpOptions;
    std::unique_ptr<HttpTransfer> _transfer;  // made by SendWebRequest() for an HTTP location
    std::unique_ptr<DownloadHandlerFile> _handler;
    std::thread _worker;
    bool _sent = false;
    bool _disposed = false;

    std::atomic<WebRequestResult> _result{WebRequestResult::InProgress};
    std::atomic<float> _progress{0.0f};
    std::atomic<uint64_t> _downloadedBytes{0};
    std::atomic<bool> _abortRequested{false};
    mutable std::mutex _mutex;  // guards the outcome fields below and the wake-up of a throttled copy
    std::condition_variable _wake;
    int64_t _responseCode = 0;
    std::string _error;
    std::map<std::string, std::string> _responseHeaders;
    uint64_t _receivedBytes = 0;
    bool _resumed = false;
};

}  // namespace engine

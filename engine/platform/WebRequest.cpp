/*
 * Serves one GET on a worker thread, either copying a local file or running an HttpTransfer, and
 * writes the body through the request's handler. The constructor sorts the location,
 * SendWebRequest starts Run on the worker, and Run calls Copy or Fetch and settles the outcome
 * they return. Owner and worker meet in Publish, where the first final outcome wins; after an
 * abort the worker only cleans up. Atomics carry the progress and the abort flag, while the mutex
 * guards the codes, texts and headers. The handler is set before sending and outlives the worker,
 * because Dispose joins before releasing it.
 */
#include "engine/platform/WebRequest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/base/BackgroundWork.h"
#include "engine/base/DataFile.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RequestText.h"

namespace engine {
namespace {

// The copy advances in chunks of this size: big enough that the kernel copy runs at full speed,
// small enough that an abort and the progress fraction are never more than a few ms behind.
constexpr size_t CopyChunkBytes = size_t{4} << 20;
// Buffer of the read/write copy used where the kernel cannot copy between the two files.
constexpr size_t FallbackBufferBytes = size_t{1} << 20;
// Floor for the throttled chunk, so that a very low bandwidth does not turn the copy into a stream
// of tiny system calls.
constexpr size_t MinimumThrottledChunkBytes = 4096;

// Relaxed access is enough, since no other data is published through this number. SendWebRequest
// reads it once, so a change does not reach a copy that is already running.
std::atomic<uint64_t> g_simulatedBandwidth{0};

// Closes the source on each way out of Copy after a successful open. Copying is deleted because
// two owners would close the same descriptor number twice, and by then the number may belong to
// another file.
class DescriptorCloser {
public:
    explicit DescriptorCloser(int descriptor) : _descriptor(descriptor) {}
    ~DescriptorCloser() { ::close(_descriptor); }
    DescriptorCloser(const DescriptorCloser&) = delete;
    DescriptorCloser& operator=(const DescriptorCloser&) = delete;

private:
    int _descriptor;
};

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_unique<WebRequest>(std::move(url)); }

// The order of the tests matters: HTTP first, then the file forms, then any other scheme, and only
// what is left is taken as a plain path. A malformed argument throws here, while an unsupported
// location is remembered in _locationError with _source left empty, and Copy reports it once the
// request is sent.
WebRequest::WebRequest(std::string url) : _url(std::move(url)) {
    if (_url.find('\0') != std::string::npos) throw ArgumentException("The request location contains a NUL character");
    if (IsHttpLocation(_url)) {
        _isHttp = true;
        return;
    }
    std::string_view location = _url;
    if (std::string file; ReadFileLocation(location, file, _locationError)) {
        if (_locationError.empty()) _source = file;
        return;
    }
    if (size_t scheme = location.find("://"); scheme != std::string_view::npos) {
        _locationError = "Unsupported protocol: " + std::string(location.substr(0, scheme));
        return;
    }
    if (location.empty()) throw ArgumentException("The request location is empty");
    std::filesystem::path path(location);
    if (path.is_absolute()) {
        _source = path;
        return;
    }
    // Normalising works on the text alone and leaves ".." in a relative path only at its front, so
    // testing the first component is enough: "a/../b" becomes "b" and passes, "a/../../b" becomes
    // "../b" and throws.
    std::filesystem::path normal = path.lexically_normal();
    if (normal.empty() || *normal.begin() == "..")
        throw ArgumentException("The request location leaves the packaged-assets folder: " + _url);
    _source = Paths::PackagedAssetsFolder() / normal;
}

WebRequest::~WebRequest() { Dispose(); }

// The worker uses the handler without a lock, so replacing it after sending would destroy it under
// the running copy.
void WebRequest::SetDownloadHandler(std::unique_ptr<DownloadHandlerFile> handler) {
    if (_sent || _disposed)
        throw InvalidOperationException("The download handler cannot change once the request was sent");
    _handler = std::move(handler);
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (_sent || _disposed) throw InvalidOperationException("Request headers cannot change once the request was sent");
    // A line break would end the header line and begin another one, and a colon in the name would
    // move the boundary between name and value.
    if ((name + value).find_first_of("\r\n") != std::string::npos || name.find(':') != std::string::npos ||
        name.empty())
        throw ArgumentException("Not a request header: " + name);
    _httpOptions.Headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetMaxBytes(uint64_t bytes) { _httpOptions.MaxBytes = bytes; }

void WebRequest::SetTimeouts(HttpTimeouts timeouts) { _httpOptions.Timeouts = timeouts; }

// The lookup lowers only the name asked for, so it relies on the keys of the stored map being
// lower case. The lock is needed even when the request is done: after an abort the result is final
// while the worker may still be storing the headers in Fetch.
std::string WebRequest::ResponseHeader(const std::string& name) const {
    if (!IsDone()) return {};
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::lock_guard lock(_mutex);
    auto it = _responseHeaders.find(lower);
    return it == _responseHeaders.end() ? std::string() : it->second;
}

// After an abort this can still be 0 for a moment, until the worker has left the transfer and
// stored the count.
uint64_t WebRequest::ReceivedBytes() const {
    if (!IsDone()) return 0;
    std::lock_guard lock(_mutex);
    return _receivedBytes;
}

bool WebRequest::IsResumed() const {
    if (!IsDone()) return false;
    std::lock_guard lock(_mutex);
    return _resumed;
}

// _sent is set only after the thread exists. If starting the thread throws, the request still
// counts as unsent, and Abort then discards the handler itself instead of leaving that to a worker
// that never ran.
void WebRequest::SendWebRequest() {
    if (_disposed) throw InvalidOperationException("The request was disposed");
    if (_sent) throw InvalidOperationException("The request was already sent");
    if (IsDone()) throw InvalidOperationException("The request was aborted before it was sent");
    if (!_handler) throw InvalidOperationException("Set a download handler before sending the request");
    if (_isHttp) {
        _httpOptions.ResumeFrom = _handler->ExistingBytes();
        // Made before the thread starts, because Run chooses between Fetch and Copy by whether
        // _transfer is set.
        _transfer = std::make_unique<HttpTransfer>(_url, _httpOptions);
        // The simulated bandwidth applies to local copies only, so a network request passes 0.
        _worker = std::thread([this] { Run(0); });
        _sent = true;
        return;
    }
    uint64_t bandwidth = g_simulatedBandwidth.load(std::memory_order_relaxed);
    // Registered before the thread starts, so that a wait for background work sees it at once.
    auto running = std::make_shared<BackgroundWork::Scope>();
    // The lambda shares ownership of the scope, which therefore lasts until Run has returned and
    // the thread's callable is destroyed.
    _worker = std::thread([this, bandwidth, running] { Run(bandwidth); });
    _sent = true;
}

// Losing the race in Publish means the request is final already, and nothing more is done.
// Otherwise both possible sleepers are woken, a throttled copy through _wake and a network
// transfer through Wake(), and the worker discards the file when its own Publish fails.
void WebRequest::Abort() {
    if (!Publish({WebRequestResult::ConnectionError, 0, "Request aborted"})) return;
    _wake.notify_all();
    if (_transfer) _transfer->Wake();
    // A request that was never sent has no worker to do the clean-up.
    if (!_sent && _handler) _handler->Discard();
}

// The order is essential: Abort raises the flag, join waits until the worker has stopped using the
// handler, and only then is the handler released. Destroying a std::thread that is still joinable
// would end the process.
void WebRequest::Dispose() {
    if (_disposed) return;
    _disposed = true;
    Abort();
    if (_worker.joinable()) _worker.join();
    _handler.reset();
}

int64_t WebRequest::ResponseCode() const {
    if (!IsDone()) return 0;
    std::lock_guard lock(_mutex);
    return _responseCode;
}

std::string WebRequest::Error() const {
    if (!IsDone()) return {};
    std::lock_guard lock(_mutex);
    return _error;
}

void WebRequest::SetSimulatedBandwidth(uint64_t bytesPerSecond) {
    g_simulatedBandwidth.store(bytesPerSecond, std::memory_order_relaxed);
}

uint64_t WebRequest::SimulatedBandwidth() { return g_simulatedBandwidth.load(std::memory_order_relaxed); }

// The only place that changes _result. If a copy finishes just as Abort is called, whichever takes
// the lock first sets the outcome, and the other finds a final state and gets false.
bool WebRequest::Publish(Outcome outcome) {
    if (outcome.Result == WebRequestResult::InProgress) return false;
    std::lock_guard lock(_mutex);
    if (_result.load(std::memory_order_relaxed) != WebRequestResult::InProgress) return false;
    _responseCode = outcome.ResponseCode;
    _error = std::move(outcome.Error);
    // Copy never sets the fraction for an empty source, whose total is 0, so success sets it here.
    if (outcome.Result == WebRequestResult::Success) _progress.store(1.0f, std::memory_order_relaxed);
    // Any outcome but the worker's own stops the worker; setting the flag under the lock means
    // a throttled copy cannot miss the wake-up.
    _abortRequested.store(true, std::memory_order_relaxed);
    // Stored last, with release order matching the acquire in Result(): a thread that sees a final
    // state also sees the fields written before it.
    _result.store(outcome.Result, std::memory_order_release);
    return true;
}

// The file is closed before Success is published, so whoever sees Success finds it complete, and
// an error from closing still turns into a DataProcessingError. An abort can arrive between that
// Close and Publish, so Discard must cope with a handler that is closed already.
void WebRequest::Run(uint64_t bandwidth) {
    Outcome outcome;
    try {
        outcome = _transfer ? Fetch() : Copy(bandwidth);
    } catch (const std::exception& e) {
        // Only allocation can throw in Copy.
        outcome = {WebRequestResult::DataProcessingError, 0, std::string("Failed to write data: ") + e.what()};
    }
    if (outcome.Result == WebRequestResult::Success) {
        if (int error = _handler->Close())
            outcome = {WebRequestResult::DataProcessingError, 0, "Failed to write data: " + SystemErrorText(error)};
    }
    bool failed = outcome.Result != WebRequestResult::Success;
    if (!Publish(std::move(outcome)))
        _handler->Discard();  // aborted meanwhile
    else if (failed)
        _handler->Close();
}

// Copies chunk by chunk, by the kernel first and by pread and pwrite after its first failure or 0.
// Only a pread of 0 bytes ends the loop with success. With full chunks, 10 MiB goes as 4, 4 and 2
// MiB through the kernel; the next call gives 0, and pread confirms the end.
WebRequest::Outcome WebRequest::Copy(uint64_t bandwidth) {
    Outcome aborted;  // InProgress: Publish() ignores it, Abort() has published already
    auto receiveFailed = [](int error) {
        return Outcome{WebRequestResult::ConnectionError, 0, "Failed to receive data: " + SystemErrorText(error)};
    };
    auto writeFailed = [this](int error) {
        _handler->RecordWriteError(error);
        return Outcome{WebRequestResult::DataProcessingError, 0, "Failed to write data: " + SystemErrorText(error)};
    };
    Outcome notFound{WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"};

    if (_source.empty()) return {WebRequestResult::ConnectionError, 0, _locationError};
    // A handler that kept its file's bytes (to resume a download) starts over for a local copy.
    if (_handler->ExistingBytes() > 0 && ::ftruncate(_handler->Descriptor(), 0) != 0) return writeFailed(errno);
    // Folders, devices and pipes are not assets: answer as a server does for a missing page
    // (and never wait for a FIFO's writer).
    const OpenedFile opened = OpenDataFile(_source, O_RDONLY);
    if (opened.Special) return notFound;
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
    // Other errors, such as a refused permission, are reported as failures to receive.
    if (!opened) return opened.Error == ENOENT || opened.Error == ENOTDIR ? notFound : receiveFailed(opened.Error);
    const int source = opened.Descriptor;
    DescriptorCloser closeSource(source);
    struct stat info {};
    if (::fstat(source, &info) != 0) return receiveFailed(errno);

    // Used for the progress fraction only. The loop runs to the real end of the file, so a file
    // that grows meanwhile is followed, and the fraction is capped at 1.
    const uint64_t total = static_cast<uint64_t>(info.st_size);
    const int destination = _handler->Descriptor();
    // A twentieth of a second's worth, within bounds: 1,000,000 bytes per second gives chunks of
    // 50,000, while 10,000 would give 500 and is raised to 4096.
    const size_t chunk =
        bandwidth ? std::clamp<size_t>(bandwidth / 20, MinimumThrottledChunkBytes, CopyChunkBytes) : CopyChunkBytes;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<char[]> buffer;
    const size_t bufferSize = std::min(chunk, FallbackBufferBytes);
    bool kernelCopy = true;
    off_t offset = 0;  // the destination was truncated: both files advance together

    for (;;) {
        if (_abortRequested.load(std::memory_order_relaxed)) return aborted;
        ssize_t copied = 0;
        if (kernelCopy) {
            // The kernel advances the offsets it is given, so each round passes fresh copies. As
            // offset moves only by bytes really copied, the fallback continues exactly where the
            // kernel copy stopped.
            loff_t in = offset;
            loff_t out = offset;
            copied = ::copy_file_range(source, &in, destination, &out, chunk, 0);
            if (copied < 0 && errno == EINTR) continue;
            // Any failure goes to the read/write copy, which either works (the file systems
            // cannot copy between each other) or fails again with a side that is clear, reading
            // or writing. A 0 is confirmed there too: some file systems report 0 for files whose
            // size they do not know.
            if (copied <= 0) {
                kernelCopy = false;
                continue;
            }
        } else {
            if (!buffer) buffer = std::make_unique<char[]>(bufferSize);
            copied = ::pread(source, buffer.get(), bufferSize, offset);
            if (copied < 0) {
                if (errno == EINTR) continue;
                return receiveFailed(errno);
            }
            if (copied == 0) break;
            // pwrite may take fewer bytes than asked, so the rest of the buffer is written before
            // offset moves on.
            for (ssize_t done = 0; done < copied;) {
                ssize_t wrote =
                    ::pwrite(destination, buffer.get() + done, static_cast<size_t>(copied - done), offset + done);
                if (wrote < 0) {
                    if (errno == EINTR) continue;
                    return writeFailed(errno);
                }
                done += wrote;
            }
        }
        offset += copied;
        _downloadedBytes.store(static_cast<uint64_t>(offset), std::memory_order_relaxed);
        if (total > 0)
            _progress.store(static_cast<float>(std::min(1.0, static_cast<double>(offset) / static_cast<double>(total))),
                            std::memory_order_relaxed);
        if (bandwidth && !Throttle(static_cast<uint64_t>(offset), bandwidth, start)) return aborted;
    }
    return {WebRequestResult::Success, 200, ""};
}

// Stores the headers and counts before returning, so that they are in place when Run publishes the
// result. Only HTTP answers keep their response code; write and connection failures report 0.
WebRequest::Outcome WebRequest::Fetch() {
    auto progress = [this](uint64_t bytes, uint64_t expected) {
        _downloadedBytes.store(bytes, std::memory_order_relaxed);
        // Without a Content-Length the bound the caller gave is the best guess of the size.
        if (expected == 0) expected = _httpOptions.MaxBytes;
        if (expected > 0)
            _progress.store(
                static_cast<float>(std::min(1.0, static_cast<double>(bytes) / static_cast<double>(expected))),
                std::memory_order_relaxed);
    };
    HttpOutcome fetched = _transfer->Run(_handler->Descriptor(), _handler->ExistingBytes(), _abortRequested, progress);
    // Replaces the last progress report with the file's final size as the transfer gives it.
    _downloadedBytes.store(fetched.FileBytes, std::memory_order_relaxed);
    {
        std::lock_guard lock(_mutex);
        _responseHeaders = std::move(fetched.Headers);
        _receivedBytes = fetched.ReceivedBytes;
        _resumed = fetched.Resumed;
    }
    switch (fetched.Outcome) {
        case HttpOutcome::Kind::Finished:
            return {WebRequestResult::Success, fetched.ResponseCode, ""};
        case HttpOutcome::Kind::HttpError:
            return {WebRequestResult::ProtocolError, fetched.ResponseCode, std::move(fetched.Error)};
        case HttpOutcome::Kind::WriteFailed:
            _handler->RecordWriteError(fetched.WriteErrno);
            return {WebRequestResult::DataProcessingError, 0, std::move(fetched.Error)};
        case HttpOutcome::Kind::Aborted:
            return {};  // InProgress: Abort() has published already
        case HttpOutcome::Kind::Failed:
            break;
    }
    return {WebRequestResult::ConnectionError, 0, std::move(fetched.Error)};
}

// The due time is counted from the start of the copy, not from the last chunk, so delays do not
// add up: at 1,000,000 bytes per second, 250,000 bytes are due 0.25 s after the start. The wait
// releases the mutex, which lets Abort publish, and yields true only when the abort flag is set,
// hence the negation.
bool WebRequest::Throttle(uint64_t bytes, uint64_t bandwidth, std::chrono::steady_clock::time_point start) {
    auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(static_cast<double>(bytes) / static_cast<double>(bandwidth)));
    std::unique_lock lock(_mutex);
    return !_wake.wait_until(lock, due, [this] { return _abortRequested.load(std::memory_order_relaxed); });
}

}  // namespace engine

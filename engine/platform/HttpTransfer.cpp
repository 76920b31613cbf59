/*
 * Downloads one HTTP or HTTPS location into an open file descriptor with libcurl, optionally
 * continuing a partial file. The constructor checks the headers and creates the multi handle; Run
 * then drives a single easy handle on the calling thread until it ends, stalls or is aborted.
 * During curl_multi_perform, OnHeader collects the answer's headers and OnBody writes the data,
 * both leaving their findings in a TransferState on Run's stack. Afterwards Run turns those
 * findings and curl's result into one HttpOutcome. Another thread stops a transfer by setting the
 * abort flag and calling Wake.
 */
#include "engine/platform/HttpTransfer.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/core/Exceptions.h"
#include "engine/platform/RequestText.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// How long the running thread waits for the network at most before it looks at the abort flag
// and the stall clock again (an abort also wakes it at once).
constexpr int PollMilliseconds = 100;

void InitializeCurlOnce() {
    // Transfers may be created on several threads at once; call_once makes the others wait until
    // curl's global setup is finished.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned because tolower is undefined for negative values, which plain char
    // gives for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // curl hands over header lines with their line end, so CR and LF are removed at the back too.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The host of a location, for the text of a failed name look-up.
std::string HostOf(const std::string& url) {
    // Cuts the part between "://" and the first slash, question mark or hash, then drops a user
    // part up to the last @. A port is kept: u@host:81 gives host:81.
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    return host;
}

// The texts of the request facility, which the loaders classify by their beginnings.
std::string ErrorText(CURLcode code, const char* detail, const std::string& url) {
    // curl's detail text is preferred; the general text for the code stands in when curl left the
    // buffer empty.
    std::string more = detail && *detail ? std::string(": ") + detail : std::string(": ") + curl_easy_strerror(code);
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Cannot resolve destination host: " + HostOf(url);
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to destination host" + more;
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timeout" + more;
        case CURLE_GOT_NOTHING:
            return "Received no data in response" + more;
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_SEND_ERROR:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_WEIRD_SERVER_REPLY:
            return "Failed to receive data" + more;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_CRL_BADFILE:
            return "SSL CA certificate error" + more;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_USE_SSL_FAILED:
            return "Unable to complete SSL connection" + more;
        case CURLE_TOO_MANY_REDIRECTS:
            return "Too many redirects" + more;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "Unsupported protocol" + more;
        case CURLE_FILESIZE_EXCEEDED:
            return "Response larger than expected";
        default:
            return std::string("Request failed: ") + curl_easy_strerror(code) +
                   (detail && *detail ? std::string(" (") + detail + ")" : std::string());
    }
}

std::string StatusText(int64_t code, const std::string& statusLine) {
    // "HTTP/1.1 404 Not Found" as the server sent it; HTTP/2 has no reason phrase.
    if (!statusLine.empty()) return statusLine;
    return "HTTP " + std::to_string(code);
}

}  // namespace

bool IsHttpLocation(const std::string& url) {
    std::string scheme = Lower(url.substr(0, std::min<size_t>(url.size(), 8)));
    return scheme.starts_with("http://") || scheme.starts_with("https://");
}

HttpTransfer::HttpTransfer(std::string url, HttpOptions options) : _url(std::move(url)), _options(std::move(options)) {
    // A line break would end the header early and let the rest pass as another header; a colon
    // would move the point where the name ends. The check runs before the multi handle exists, so
    // throwing here leaves nothing to free.
    for (const auto& [name, value] : _options.Headers)
        if ((name + value).find_first_of("\r\n") != std::string::npos || name.find(':') != std::string::npos)
            throw ArgumentException("A request header may not contain a line break or a colon in its name: " + name);
    InitializeCurlOnce();
    // Created here rather than in Run, so that Wake has a valid handle for the object's whole
    // life.
    _multi = curl_multi_init();
    if (!_multi) throw InvalidOperationException("The network library could not start a request");
}

HttpTransfer::~HttpTransfer() {
    // Run has removed its easy handle by the time it returns, so the multi handle is empty here.
    // The object must outlive both Run and any Wake.
    if (_multi) curl_multi_cleanup(_multi);
}

// May be called from another thread while Run polls. If Run is not polling at that moment, its
// next poll returns at once, so the wake is not lost. It does not stop the transfer by itself: the
// abort flag has to be set first.
void HttpTransfer::Wake() { curl_multi_wakeup(_multi); }

namespace {

// The state the callbacks of one transfer share with its loop. Callbacks run on the loop's
// thread, inside curl_multi_perform.
struct TransferState {
    CURL* Easy = nullptr;
    // Belongs to Run's caller; nothing here closes it.
    int Descriptor = -1;
    uint64_t ExistingBytes = 0;
    // May lie below ExistingBytes; the bytes from there on are then cut off when the body starts.
    uint64_t ResumeFrom = 0;
    uint64_t MaxBytes = 0;
    const std::function<void(uint64_t, uint64_t)>* Progress = nullptr;

    bool BodyStarted = false;
    uint64_t Base = 0;      // where the body goes in the file
    uint64_t Written = 0;   // body bytes written
    uint64_t Expected = 0;  // the file's size once complete; 0 while unknown
    bool Resumed = false;
    // Set before a callback refuses data, because curl reports each refusal as the same write
    // error.
    bool TooLarge = false;
    bool BadRange = false;
    int WriteErrno = 0;
    uint64_t Activity = 0;  // bytes of headers and body seen, for the stall clock
    std::string StatusLine;
    std::map<std::string, std::string> Headers;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& state = *static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    state.Activity += bytes;
    std::string_view line(data, bytes);
    // The blank line that ends the headers has no colon and is skipped. Names are stored in lower
    // case, so look-ups must use lower case; of a repeated header the last value stays.
    if (line.starts_with("HTTP/")) {
        // A new answer (after a redirect, or a 100 Continue): its headers replace the last ones.
        state.StatusLine = std::string(Trim(line));
        state.Headers.clear();
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        state.Headers[Lower(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
    }
    return bytes;
}

// "bytes N-M/T": whether the range starts at `start`.
bool RangeStartsAt(const std::string& contentRange, uint64_t start) {
    std::string_view text = contentRange;
    if (!text.starts_with("bytes ")) return false;
    text.remove_prefix(6);
    uint64_t first = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), first);
    return error == std::errc() && end != text.data() && *end == '-' && first == start;
}

// Decides, at the first byte of a body, where it goes in the file.
bool StartBody(TransferState& state) {
    // With ResumeFrom 500, a 206 whose range starts at 500 sets Base to 500 and keeps the first
    // 500 bytes. A 200 carries the whole file instead, so Base becomes 0 and the old content is
    // cut away. A 206 for another range is refused before the file is touched, since its bytes
    // would land in the wrong place.
    state.BodyStarted = true;
    long code = 0;
    curl_easy_getinfo(state.Easy, CURLINFO_RESPONSE_CODE, &code);
    if (state.ResumeFrom > 0 && code == 206) {
        auto range = state.Headers.find("content-range");
        if (range == state.Headers.end() || !RangeStartsAt(range->second, state.ResumeFrom)) {
            state.BadRange = true;
            return false;
        }
        state.Base = state.ResumeFrom;
        state.Resumed = true;
    } else {
        state.Base = 0;
    }
    // Whatever the file held beyond the place the body starts at is not part of it.
    if (state.ExistingBytes > state.Base && ::ftruncate(state.Descriptor, static_cast<off_t>(state.Base)) != 0) {
        state.WriteErrno = errno;
        return false;
    }
    // Stays -1 when the server announces no length. Expected is then 0, the size check below
    // passes, and OnBody's running count is what enforces MaxBytes.
    curl_off_t length = -1;
    curl_easy_getinfo(state.Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // The announced length covers this body only: continuing at 500 with 500 bytes to come gives
    // 1000.
    if (length >= 0) state.Expected = state.Base + static_cast<uint64_t>(length);
    if (state.MaxBytes > 0 && state.Expected > state.MaxBytes) {
        state.TooLarge = true;
        return false;
    }
    return true;
}

// Returning CURL_WRITEFUNC_ERROR ends the transfer; the reason is left in the state for Run to
// find.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& state = *static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    state.Activity += bytes;
    if (!state.BodyStarted && !StartBody(state)) return CURL_WRITEFUNC_ERROR;
    // Tested before writing, so nothing of a chunk that would pass the limit reaches the file.
    if (state.MaxBytes > 0 && state.Base + state.Written + bytes > state.MaxBytes) {
        state.TooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    for (size_t done = 0; done < bytes;) {
        // pwrite may take only part of the data, hence the loop. The offset is worked out from
        // Base each time, so the descriptor's own file position does not matter.
        ssize_t wrote = ::pwrite(state.Descriptor, data + done, bytes - done,
                                 static_cast<off_t>(state.Base + state.Written + done));
        if (wrote < 0) {
            if (errno == EINTR) continue;
            state.WriteErrno = errno;
            return CURL_WRITEFUNC_ERROR;
        }
        done += static_cast<size_t>(wrote);
    }
    // Added only once the whole chunk is written; after a write that fails midway, the count
    // leaves that chunk out.
    state.Written += bytes;
    // Runs on the transfer's own thread, so a slow callback holds up the download. The function
    // may be empty.
    if (*state.Progress) (*state.Progress)(state.Base + state.Written, state.Expected);
    return bytes;
}

struct SlistFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct EasyFree {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

}  // namespace

HttpOutcome HttpTransfer::Run(int descriptor, uint64_t existingBytes, const std::atomic<bool>& abort,
                              const std::function<void(uint64_t, uint64_t)>& progress) {
    HttpOutcome outcome;
    std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
    if (!easy) {
        outcome.Error = "Request failed: the network library could not start a request";
        return outcome;
    }
    // The callbacks keep a pointer to this object, so the easy handle has to leave the multi
    // handle before Run returns.
    TransferState state;
    state.Easy = easy.get();
    state.Descriptor = descriptor;
    state.ExistingBytes = existingBytes;
    state.ResumeFrom = _options.ResumeFrom;
    state.MaxBytes = _options.MaxBytes;
    state.Progress = &progress;

    // Zeroed so that an error for which curl writes no detail reads as an empty text.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, SlistFree> headers;
    for (const auto& [name, value] : _options.Headers) {
        std::string line = name + ": " + value;
        // On failure the list built so far is untouched and still owned by the pointer. On success
        // the returned head already includes the old entries, so the old pointer is released
        // rather than freed before the new one is stored.
        curl_slist* appended = curl_slist_append(headers.get(), line.c_str());
        if (!appended) {
            outcome.Error = "Request failed: out of memory";
            return outcome;
        }
        (void)headers.release();
        headers.reset(appended);
    }
    const bool secure = Lower(_url.substr(0, 8)) == "https://";
    // An open-ended range: 500 gives "500-", everything from byte 500 to the end.
    const std::string range = std::to_string(_options.ResumeFrom) + "-";
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, _url.c_str());
    // Keeps curl from using signals for its timeouts, which would disturb a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A signed catalog would survive a downgrade, but the privacy of what is fetched would not.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, HttpOptions::MaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to name the host that was asked for; the option above checks the
    // certificate's chain.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Makes a status of 400 or more end as CURLE_HTTP_RETURNED_ERROR without its body, so an error
    // page is never written over a partial file.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    // The setter takes variable arguments and reads a long here, hence the casts.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_options.Timeouts.ConnectMilliseconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(_options.Timeouts.TotalMilliseconds));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &state);
    // Lets curl refuse by the announced length, which for a continued file covers only the rest.
    // With a limit of 1000, continuing at 800 with 300 to come passes here; StartBody adds the two
    // and refuses 1100.
    if (_options.MaxBytes > 0)
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_options.MaxBytes));
    if (_options.ResumeFrom > 0) curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
    if (headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());

    curl_multi_add_handle(_multi, e);
    CURLcode result = CURLE_OK;
    bool stalled = false;
    bool aborted = false;
    uint64_t seen = 0;
    // The stall clock runs from before the connection is made, so a slow look-up or handshake
    // counts as silence too.
    auto lastActivity = Clock::now();
    for (;;) {
        // Tested at the top of each turn, so an abort requested before Run ends it before anything
        // is sent.
        if (abort.load(std::memory_order_relaxed)) {
            aborted = true;
            break;
        }
        int running = 0;
        // Does what is possible without waiting; the callbacks run inside this call.
        curl_multi_perform(_multi, &running);
        if (state.Activity != seen) {
            seen = state.Activity;
            lastActivity = Clock::now();
        }
        if (running == 0) {
            int left = 0;
            // The transfer's result comes only through this message, so it has to be read before
            // the handle is removed.
            while (CURLMsg* message = curl_multi_info_read(_multi, &left))
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            break;
        }
        // A limit of 0 switches the stall test off. Otherwise silence is noticed at the first turn
        // after the limit, which a quiet poll can delay by about PollMilliseconds.
        if (_options.Timeouts.StallMilliseconds > 0 &&
            Clock::now() - lastActivity > std::chrono::milliseconds(_options.Timeouts.StallMilliseconds)) {
            stalled = true;
            break;
        }
        // Returns early when the connection has something to do or Wake is called.
        curl_multi_poll(_multi, nullptr, 0, PollMilliseconds, nullptr);
    }

    long code = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    long headerBytes = 0;
    curl_easy_getinfo(e, CURLINFO_HEADER_SIZE, &headerBytes);
    curl_off_t bodyBytes = 0;
    curl_easy_getinfo(e, CURLINFO_SIZE_DOWNLOAD_T, &bodyBytes);
    curl_multi_remove_handle(_multi, e);

    outcome.ResponseCode = code;
    outcome.Resumed = state.Resumed;
    outcome.FileBytes = state.Base + state.Written;
    outcome.ReceivedBytes = static_cast<uint64_t>(std::max(0L, headerBytes)) + static_cast<uint64_t>(bodyBytes);
    outcome.Headers = std::move(state.Headers);
    // The order of these tests matters. An abort or a stall leaves the loop without a result, so
    // result is still CURLE_OK and would pass for success. The flags set by the callbacks come
    // before curl's code, which would show only a general write error.
    if (aborted) {
        outcome.Outcome = HttpOutcome::Kind::Aborted;
        outcome.Error = "Request aborted";
    } else if (stalled) {
        outcome.Outcome = HttpOutcome::Kind::Failed;
        // Cleared here and in the other failures of the transfer itself, even if a status had
        // arrived; an HTTP error keeps its code.
        outcome.ResponseCode = 0;
        outcome.Error = "Request timeout: no data for " + std::to_string(_options.Timeouts.StallMilliseconds) + " ms";
    } else if (state.WriteErrno != 0) {
        outcome.Outcome = HttpOutcome::Kind::WriteFailed;
        outcome.WriteErrno = state.WriteErrno;
        outcome.ResponseCode = 0;
        outcome.Error = "Failed to write data: " + SystemErrorText(state.WriteErrno);
    } else if (state.TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        outcome.Outcome = HttpOutcome::Kind::Failed;
        outcome.ResponseCode = 0;
        outcome.Error = "Response larger than expected";
    } else if (state.BadRange) {
        outcome.Outcome = HttpOutcome::Kind::Failed;
        outcome.ResponseCode = 0;
        outcome.Error = "Failed to receive data: the answer does not continue the file";
    } else if (result == CURLE_HTTP_RETURNED_ERROR) {
        outcome.Outcome = HttpOutcome::Kind::HttpError;
        outcome.Error = StatusText(code, state.StatusLine);
    } else if (result != CURLE_OK) {
        outcome.Outcome = HttpOutcome::Kind::Failed;
        outcome.ResponseCode = 0;
        outcome.Error = ErrorText(result, errorBuffer, _url);
    } else {
        // What is left to settle is the file's size when OnBody never ran, since StartBody then
        // had no chance to cut the old content.
        outcome.Outcome = HttpOutcome::Kind::Finished;
        // An answer without a body (304, or an empty file) never reached the body callback.
        if (!state.BodyStarted && code != 304 && code != 206) {
            state.ExistingBytes = existingBytes;
            // A successful empty answer means the file is now empty, so its earlier bytes have to
            // go.
            if (existingBytes > 0 && ::ftruncate(descriptor, 0) != 0) {
                outcome.Outcome = HttpOutcome::Kind::WriteFailed;
                outcome.WriteErrno = errno;
                outcome.Error = "Failed to write data: " + SystemErrorText(outcome.WriteErrno);
            }
            outcome.FileBytes = 0;
        } else if (!state.BodyStarted) {
            // Here the answer was a 304 or a 206 without a body, so the file keeps what it held.
            outcome.FileBytes = existingBytes;
        }
    }
    return outcome;
}

}  // namespace engine

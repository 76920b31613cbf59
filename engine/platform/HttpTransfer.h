#pragma once
// HttpTransfer: one HTTP or HTTPS GET through libcurl, the network half of WebRequest. It runs on
// the request's own thread and writes the body into the download handler's file; WebRequest
// turns its outcome into the request's result. Not meant to be used on its own.
//
// What it always does: certificates and host names are checked (the system's trust store),
// only http and https are spoken (a redirect may not lead elsewhere, and an https location
// may not be redirected to plain http), at most MaxRedirects redirects are followed, and a body
// is never written past the bound the caller gave. An answer of 400 or more writes nothing.
//
// Resuming: with a resume offset N the request asks for "Range: bytes=N-". A 206 answer whose
// Content-Range starts at N is written after the first N bytes of the file; a 200 answer (a
// server that ignores ranges) is written from the start of the file, which is cut to it first.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef void CURLM;

namespace engine {

struct HttpTimeouts {
    int ConnectMilliseconds = 15000;  // until the connection (and TLS) is up
    int StallMilliseconds = 30000;    // longest time without a byte received, once connected
    int TotalMilliseconds = 0;        // the whole request; 0 = no bound
};

struct HttpOptions {
    std::vector<std::pair<std::string, std::string>> Headers;  // sent as they are
    uint64_t ResumeFrom = 0;  // ask for the body from this byte on (see above); 0 = the whole body
    uint64_t MaxBytes = 0;    // the file may not grow past this many bytes; 0 = no bound
    HttpTimeouts Timeouts;
    static constexpr long MaxRedirects = 5;
};

struct HttpOutcome {
    enum class Kind { Finished, HttpError, Failed, WriteFailed, Aborted } Outcome = Kind::Failed;
    int64_t ResponseCode = 0;                    // the final answer's status code; 0 when none came
    std::string Error;                           // empty when Finished
    int WriteErrno = 0;                          // for WriteFailed
    bool Resumed = false;                        // a 206 continued the file
    uint64_t FileBytes = 0;                      // the size of the file once the body is written
    uint64_t ReceivedBytes = 0;                  // header and body bytes of every answer received
    std::map<std::string, std::string> Headers;  // the final answer's, names in lower case
};

class HttpTransfer {
public:
    explicit HttpTransfer(std::string url, HttpOptions options);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Runs the request, writing into `descriptor` (opened for writing, holding `existingBytes`
    // bytes). `progress(fileBytes, expectedFileBytes)` is called from the running thread as bytes
    // arrive (expected is 0 while unknown). Returns Aborted soon after `abort` becomes true and
    // Wake() is called.
    HttpOutcome Run(int descriptor, uint64_t existingBytes, const std::atomic<bool>& abort,
                    const std::function<void(uint64_t, uint64_t)>& progress);
    // Any thread: interrupts the running thread's wait, so that it sees an abort at once.
    void Wake();

private:
    std::string _url;
    HttpOptions _options;
    CURLM* _multi = nullptr;
};

// Whether `url` is a location HttpTransfer reads: "http://" or "https://", in any letter case.
bool IsHttpLocation(const std::string& url);

}  // namespace engine

/*
 * Loads a local picture into a texture: the constructor sorts the location into a path or an error
 * text, sending opens the file on the calling thread, and a worker decodes it through the
 * descriptor. Both sides meet in a shared State, whose first published outcome wins, be it the
 * worker's, an early failure's or an abort's. The caller polls Result() and then takes the
 * texture, or gets the stored exception rethrown. A request can be sent once, and only before it
 * is aborted or disposed.
 */
#include "engine/ui/TextureRequest.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string_view>

#include "engine/base/DataFile.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/RequestText.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/TextureResidency.h"

namespace engine {
namespace {

constexpr const char* NotFoundError = "HTTP/1.1 404 Not Found";
constexpr const char* AbortedError = "Request aborted";

// Throws and catches at once, because ThrowForErrno picks the exception type and the request has
// to keep it until GetTexture() rethrows it.
std::exception_ptr ErrnoFailure(int error, const std::string& path) {
    try {
        ThrowForErrno(error, "Reading picture", path);
    } catch (...) {
        return std::current_exception();
    }
}

}  // namespace

// Owned jointly by the request and the worker's job, so either may go first.
struct TextureRequest::State {
    std::atomic<WebRequestResult> Result{WebRequestResult::InProgress};
    std::mutex Mutex;  // guards the outcome below
    std::string Error;
    std::shared_ptr<Texture> Decoded;
    std::exception_ptr Failure;

    // Makes the outcome final unless another one was first. Any thread.
    void Publish(WebRequestResult result, std::string error, std::shared_ptr<Texture> decoded,
                 std::exception_ptr failure) {
        std::lock_guard lock(Mutex);
        // Relaxed is enough here: writers exclude each other through the mutex.
        if (Result.load(std::memory_order_relaxed) != WebRequestResult::InProgress) return;
        Error = std::move(error);
        Decoded = std::move(decoded);
        Failure = std::move(failure);
        // Stored last: a reader whose acquire load sees a final result also sees the fields
        // written above.
        Result.store(result, std::memory_order_release);
    }
};

std::unique_ptr<TextureRequest> TextureRequest::GetTexture(std::string url) {
    return std::make_unique<TextureRequest>(std::move(url));
}

TextureRequest::TextureRequest(std::string url) : _url(std::move(url)), _state(std::make_shared<State>()) {
    if (_url.find('\0') != std::string::npos) throw ArgumentException("The request location contains a NUL character");
    std::string_view location = _url;
    if (ReadFileLocation(location, _path, _locationError)) {
        // Read as a file location: _path or _locationError is set.
    } else if (location.starts_with("/")) {
        _path = std::string(location);
    } else if (const size_t scheme = location.find("://"); scheme != std::string_view::npos) {
        _locationError = "Unsupported protocol: " + std::string(location.substr(0, scheme));
    } else {
        _locationError = "Not a local picture location: " + _url;
    }
}

TextureRequest::~TextureRequest() { Dispose(); }

// For outcomes without a texture. It publishes at once, so a send that fails before the worker is
// involved returns with IsDone() already true.
void TextureRequest::Finish(WebRequestResult result, std::string error, std::exception_ptr failure) {
    _state->Publish(result, std::move(error), nullptr, std::move(failure));
}

void TextureRequest::SendWebRequest() {
    if (_sent) throw InvalidOperationException("The texture request was already sent");
    if (IsDone()) throw InvalidOperationException("The texture request was aborted before it was sent");
    if (!Runtime::HasCurrent()) throw InvalidOperationException("A texture request needs a running engine::Runtime");
    // Set only after the checks, so a call refused for want of a runtime leaves the request unsent
    // and it can be sent later.
    _sent = true;
    if (_path.empty()) {
        Finish(WebRequestResult::ConnectionError, _locationError,
               std::make_exception_ptr(WebException(_locationError)));
        return;
    }
    const std::string& path = _path;
    // A FIFO or device where a picture belongs is no picture, and never waited for: answered as
    // a missing one is.
    const OpenedFile opened = OpenDataFile(path, O_RDONLY);
    if (opened.Special) {
        Finish(WebRequestResult::ProtocolError, NotFoundError,
               std::make_exception_ptr(IOException("Reading picture '" + path + "': it is not a regular file")));
        return;
    }
    const int descriptor = opened.Descriptor;
    if (descriptor < 0) {
        const int error = opened.Error;
        // ENOTDIR means that a parent in the path is not a directory, so the picture is as absent
        // as with ENOENT.
        if (error == ENOENT || error == ENOTDIR)
            Finish(WebRequestResult::ProtocolError, NotFoundError, ErrnoFailure(error, path));
        else
            Finish(WebRequestResult::ConnectionError, "Failed to receive data: " + SystemErrorText(error),
                   ErrnoFailure(error, path));
        return;
    }
    // Captures copies and the shared state, never this: the request may be destroyed while the job
    // waits or runs.
    Runtime::Current().Workers().Enqueue([state = _state, descriptor, path = _path, limit = _limit] {
        // A picture that does not decode leaves an error text in SDL's storage for this thread,
        // which SDL frees only for threads of its own; workers free it after each picture.
        struct ErrorStorageCleanup {
            ~ErrorStorageCleanup() { SDL_TLSCleanup(); }
        } cleanup;
        // The cleanup object is declared outside the try, so it runs after the handlers too, once
        // a failed picture's error text has been used.
        try {
            std::shared_ptr<Texture> texture = Texture::DecodeDescriptor(descriptor, path, limit);
            // Has no effect if an abort was published first; the texture is then dropped.
            state->Publish(WebRequestResult::Success, "", std::move(texture), nullptr);
        } catch (const ArgumentException& e) {
            state->Publish(WebRequestResult::DataProcessingError, e.what(), nullptr, std::current_exception());
        } catch (const std::exception& e) {
            state->Publish(WebRequestResult::ConnectionError, std::string("Failed to receive data: ") + e.what(),
                           nullptr, std::current_exception());
        }
    });
}

void TextureRequest::Abort() {
    // Changes nothing once a result is final, so aborting a successful request leaves it
    // successful.
    Finish(WebRequestResult::ConnectionError, AbortedError, std::make_exception_ptr(OperationCanceled(AbortedError)));
}

void TextureRequest::Dispose() {
    // Comes before the reset: with the result final, a late worker can't put a texture back. A
    // request that had already succeeded stays Success, but GetTexture() then returns null.
    Abort();
    // The worker keeps the state alive until it has finished; nothing of it is used any more.
    std::lock_guard lock(_state->Mutex);
    _state->Decoded.reset();
}

WebRequestResult TextureRequest::Result() const { return _state->Result.load(std::memory_order_acquire); }

std::string TextureRequest::Error() const {
    if (!IsDone()) return {};
    std::lock_guard lock(_state->Mutex);
    return _state->Error;
}

std::shared_ptr<Texture> TextureRequest::GetTexture() {
    if (!IsDone()) throw InvalidOperationException("The texture request '" + _url + "' is still in progress");
    std::shared_ptr<Texture> texture;
    {
        std::lock_guard lock(_state->Mutex);
        if (_state->Failure) std::rethrow_exception(_state->Failure);
        texture = _state->Decoded;
    }
    // Tracks on the first hand-out only, since Track() marks the entry resident and restarts its
    // release delay, even if a restore is under way. The mutex is already released here.
    if (texture && !_tracked) {
        _tracked = true;
        TextureResidency::Track(texture);
    }
    return texture;
}

}  // namespace engine

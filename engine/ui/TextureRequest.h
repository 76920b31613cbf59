#pragma once
// TextureRequest: reads a local picture file into a texture, the way WebRequest reads a packaged
// asset into a file. It is made for a location, sent, polled once per frame with IsDone() while
// a worker thread reads and decodes the picture, and then asked for its texture.
//
// Locations:
//   "jar:file:///abs/path"   the form image loaders use for their local copies
//   "file:///abs/path"       also "file://localhost/..."; %XX escapes are decoded
//   "/abs/path"              a plain absolute path
// Any other location fails when sent (ConnectionError, "Unsupported protocol: ..." or "Cannot
// resolve destination host: ...").
//
// The file is opened when the request is sent, on the calling thread, and the worker reads it
// through that descriptor: a copy that another loader deletes or replaces right afterwards is
// still read whole, as it was at the moment of sending.
//
// States, one field (Result()):
//   InProgress           created, then sent and reading on a worker
//   Success              decoded; GetTexture() returns the texture
//   ProtocolError        no file at the location ("HTTP/1.1 404 Not Found")
//   ConnectionError      unreadable, an unsupported location, or aborted ("Request aborted")
//   DataProcessingError  the file is not a PNG or JPEG picture, or its header claims more pixels
//                        than the request's limit (GetTexture() then throws PictureTooLarge)
//   created --SendWebRequest()--> reading --worker--> one of the final states
//   created or reading --Abort() / Dispose()--> ConnectionError "Request aborted"
// A final state never changes again. A worker that is still reading when the request is
// disposed finishes on its own; its result is dropped.
//
// The texture keeps the file as its source, and TextureResidency tracks it from the moment
// GetTexture() first hands it out: its pixels may be dropped while no image near a viewport
// shows it, and are decoded again from the file when one comes near.
//
// Main thread only, except the reading and decoding; needs a runtime (its worker pool).

#include <memory>
#include <string>

#include "engine/platform/WebRequest.h"
#include "engine/render/TextureHeader.h"

namespace engine {

class Texture;

class TextureRequest {
public:
    // A request for the picture at `url` (see Locations). Throws ArgumentException when the
    // location holds a NUL character, raw or escaped.
    static std::unique_ptr<TextureRequest> GetTexture(std::string url);
    explicit TextureRequest(std::string url);
    ~TextureRequest();  // Dispose()
    TextureRequest(const TextureRequest&) = delete;
    TextureRequest& operator=(const TextureRequest&) = delete;

    const std::string& Url() const { return _url; }

    // The largest picture the request decodes (default: the engine's). A larger one is refused
    // from its header, before any of its pixels is reserved. Takes effect when the request is sent.
    void SetPixelLimit(const TexturePixelLimit& limit) { _limit = limit; }
    const TexturePixelLimit& PixelLimit() const { return _limit; }

    // Opens the file and hands the reading to a worker. Throws InvalidOperationException when
    // the request was already sent, aborted or disposed, or when no runtime exists.
    void SendWebRequest();
    // Ends a request that is not final yet with ConnectionError "Request aborted".
    void Abort();
    // Aborts and lets go of the worker's result. The destructor calls it.
    void Dispose();

    WebRequestResult Result() const;
    bool IsDone() const { return Result() != WebRequestResult::InProgress; }
    // The error text of a failed request; empty while in progress and on success.
    std::string Error() const;

    // The decoded texture of a successful request (the same one on every call). Rethrows the
    // failure of a failed one -- the file system's exception for a missing or unreadable file,
    // ArgumentException for a file that is not a picture, PictureTooLarge for one over the
    // limit, OperationCanceled once aborted -- and
    // throws InvalidOperationException while the request is still in progress.
    std::shared_ptr<Texture> GetTexture();

private:
    struct State;

    void Finish(WebRequestResult result, std::string error, std::exception_ptr failure);

    std::string _url;
    std::string _path;           // resolved by the constructor; empty for unsupported locations
    std::string _locationError;  // the error text of an unsupported location
    std::shared_ptr<State> _state;
    TexturePixelLimit _limit = TexturePixelLimit::Default();
    bool _sent = false;
    bool _tracked = false;
};

}  // namespace engine

#pragma once
// RawRequestLoader: copies one location to one file through the engine's request facility.
//
// The body goes to a temporary file beside the destination ("<destination name>~" and a random
// 8.3-style name followed by ".temp") and is moved into place only when the request succeeded,
// so a destination is either absent or complete. The temporary file is deleted however the copy
// ends; one left by a killed process is stale: a new copy of the same destination removes the
// stale ones of that destination first, and RemoveStaleTemporaryFiles() sweeps a whole folder at
// start. A temporary file of a copy still running in this process is never removed.
//
// States:
//   Idle        -- no request (_webRequest null, _preventProgress -1)
//   Requesting  -- from creating the request until it finishes, fails or is cancelled
//   Idle --Load()--> Requesting --request done / failure / cancel--> Idle
// While Requesting, the request is polled once per frame, from the frame after it was sent (the
// call that sends it reports 0 and never finishes the load), and its progress reported when it
// changed (approximate float equality).
//
// Main thread only.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/platform/WebRequest.h"
#include "loaders/LoadResult.h"

namespace app {

class RawRequestLoader : public std::enable_shared_from_this<RawRequestLoader> {
public:
    RawRequestLoader() = default;
    RawRequestLoader(const RawRequestLoader&) = delete;
    RawRequestLoader& operator=(const RawRequestLoader&) = delete;

    // Fraction 0..1 of the request, each time it changes; not raised again at the end.
    engine::Event<float>& OnProgressUpdate() { return _onProgressUpdate; }
    bool IsLoading() const { return _webRequest != nullptr; }

    // Copies `urlToDownloadFrom` to `filePathToWrite`. With `overwriteFile`, an existing file is
    // deleted first; without it, an existing file answers 200 without a request.
    // Returns the request's answer (code, error text, location). Throws OperationCanceled when
    // `token` is cancelled during the request (the request is aborted), and the engine's
    // file-system exceptions when a folder cannot be made, a file cannot be deleted or moved, or
    // the request could not write its file (for a full disk the message says "Disk full.").
    // A shared_ptr-owned loader stays alive until the copy ends.
    engine::Task<LoadResult> Load(std::string urlToDownloadFrom, std::string filePathToWrite, bool overwriteFile,
                                  engine::CancellationToken token);

    // Removes every "*.temp" file under `folder` (and its subfolders, not following links) that
    // no running copy of this process writes. Returns how many were removed; what cannot be
    // removed is skipped.
    static int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

    // The temporary file name prefix of copies to `destination`.
    static std::string TemporaryPrefix(const std::filesystem::path& destination);

private:
    // Sends the request that writes to `filePathToWrite` and returns it once it is done.
    engine::Task<std::unique_ptr<engine::WebRequest>> LoadInternal(std::string urlToDownloadFrom,
                                                                   std::filesystem::path filePathToWrite,
                                                                   engine::CancellationToken token);
    void InvokeOnProgressUpdateIfProgressChanged(float progress);

    engine::WebRequest* _webRequest = nullptr;  // the request in flight, owned by LoadInternal
    float _preventProgress = -1.0f;             // the last fraction reported; -1 when idle
    engine::Event<float> _onProgressUpdate;
};

}  // namespace app

#pragma once
// DownloadHandlerFile: the receiving end of a WebRequest that writes the body to a file.
//
// The constructor opens the file -- creating it, or truncating it when it exists (or, to resume
// an interrupted download, keeping what it holds) -- on the calling thread, so that a destination
// that cannot be written fails at once with the engine's file-system exception (see ThrowForErrno:
// UnauthorizedAccessException for a folder the process may not write, DirectoryNotFoundException
// for a missing folder) rather than later as a request error. The request's worker then writes the
// body into the file and closes it when the body is complete. The open never waits: a FIFO, socket
// or folder where the file belongs fails it with IOException (a FIFO would hold the open until a
// reader came). A device is written.
//
// States of the file:
//   Open       -- from the constructor; the worker writes into it
//   Closed     -- the body is complete (or a write failed): the file stays where it is
//   Discarded  -- the request was aborted: closed, and deleted if RemoveFileOnAbort()
// The destructor closes an open file and never deletes it.
//
// A failed write keeps its errno (WriteError()), so the caller can raise the same exception a
// direct write would have raised: ThrowIfWriteFailed().

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace engine {

class WebRequest;

// What opening does to a file that is there already.
enum class DownloadFileMode {
    Truncate,  // start from nothing
    Keep,      // keep its bytes: a request resumed from ExistingBytes() appends to them
};

class DownloadHandlerFile {
public:
    // Opens `path` for writing. Throws ArgumentException for an empty path or one with a NUL
    // character, and the exception of ThrowForErrno when the file cannot be opened.
    explicit DownloadHandlerFile(std::filesystem::path path, DownloadFileMode mode = DownloadFileMode::Truncate);
    ~DownloadHandlerFile();
    DownloadHandlerFile(const DownloadHandlerFile&) = delete;
    DownloadHandlerFile& operator=(const DownloadHandlerFile&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // The file's size when it was opened: 0 with Truncate.
    uint64_t ExistingBytes() const { return _existingBytes; }

    // Whether an aborted request deletes the file. Default false; read when the abort happens.
    bool RemoveFileOnAbort() const { return _removeFileOnAbort.load(std::memory_order_relaxed); }
    void SetRemoveFileOnAbort(bool remove) { _removeFileOnAbort.store(remove, std::memory_order_relaxed); }

    // The errno of the write (or close) that failed; 0 while nothing failed. Any thread.
    int WriteError() const { return _writeError.load(std::memory_order_acquire); }
    // Throws what ThrowForErrno gives for WriteError() ("Disk full. ..." for ENOSPC,
    // UnauthorizedAccessException for EACCES, EPERM and EROFS); does nothing when no write failed.
    void ThrowIfWriteFailed() const;

private:
    friend class WebRequest;

    // Worker side, used by WebRequest only.
    int Descriptor() const { return _descriptor; }
    void RecordWriteError(int error);
    // Closes the file. Returns 0, or the errno of a failed close (also recorded).
    int Close();
    // Closes the file and deletes it when RemoveFileOnAbort().
    void Discard();

    std::filesystem::path _path;
    int _descriptor = -1;
    uint64_t _existingBytes = 0;
    std::atomic<bool> _removeFileOnAbort{false};
    std::atomic<int> _writeError{0};
};

}  // namespace engine

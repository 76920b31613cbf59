#include "engine/platform/DownloadHandlerFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/DataFile.h"
#include "engine/core/Exceptions.h"

namespace engine {

DownloadHandlerFile::DownloadHandlerFile(std::filesystem::path path, DownloadFileMode mode) : _path(std::move(path)) {
    const std::string& text = _path.native();
    if (text.empty()) throw ArgumentException("The download destination is empty");
    // open() would silently stop at the NUL and create a different file.
    if (text.find('\0') != std::string::npos)
        throw ArgumentException("The download destination contains a NUL character");
    // Never waits on a FIFO (for its reader, then at its reader's pace). Writing to a device
    // never waits: /dev/full, for one, is how a full disk is tried.
    const int truncate = mode == DownloadFileMode::Truncate ? O_TRUNC : 0;
    const OpenedFile file = OpenDataFile(_path, O_WRONLY | O_CREAT | truncate, 0666, DeviceFiles::Allowed);
    if (file.Special) throw IOException("Cannot create the file '" + text + "': a pipe, socket or folder is there");
    if (!file) {
        // With O_CREAT, ENOENT and ENOTDIR can only mean that a folder of the path is missing.
        ThrowForErrno(file.Error, "Cannot create the file", text, file.Error == ENOENT || file.Error == ENOTDIR);
    }
    _descriptor = file.Descriptor;
    struct stat info {};
    if (mode == DownloadFileMode::Keep && ::fstat(_descriptor, &info) == 0 && S_ISREG(info.st_mode))
        _existingBytes = static_cast<uint64_t>(info.st_size);
}

DownloadHandlerFile::~DownloadHandlerFile() {
    if (_descriptor >= 0) ::close(_descriptor);
}

void DownloadHandlerFile::ThrowIfWriteFailed() const {
    if (int error = WriteError()) ThrowForErrno(error, "Cannot write the file", _path.string());
}

void DownloadHandlerFile::RecordWriteError(int error) {
    int none = 0;
    // The first failure is the one that explains the others.
    _writeError.compare_exchange_strong(none, error, std::memory_order_acq_rel);
}

int DownloadHandlerFile::Close() {
    if (_descriptor < 0) return 0;
    // close() is not retried on EINTR: on Linux the descriptor is gone either way.
    int result = ::close(_descriptor);
    _descriptor = -1;
    if (result == 0 || errno == EINTR) return 0;
    int error = errno;
    RecordWriteError(error);
    return error;
}

void DownloadHandlerFile::Discard() {
    if (_descriptor >= 0) {
        ::close(_descriptor);
        _descriptor = -1;
    }
    if (RemoveFileOnAbort()) ::unlink(_path.c_str());
}

}  // namespace engine

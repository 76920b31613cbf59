#include "engine/base/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

OpenedFile OpenDataFile(const std::filesystem::path& path, int flags, mode_t mode, DeviceFiles devices) {
    OpenedFile file;
    int descriptor;
    do descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // A FIFO that nobody reads refuses a non-blocking writer (ENXIO), as a socket refuses
        // every open; a folder refuses writers (EISDIR).
        if (errno == ENXIO || errno == EISDIR)
            file.Special = true;
        else
            file.Error = errno;
        return file;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        file.Error = errno;
        ::close(descriptor);
        return file;
    }
    const bool device = S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode);
    if (!S_ISREG(info.st_mode) && !(device && devices == DeviceFiles::Allowed)) {
        ::close(descriptor);
        file.Special = true;
        return file;
    }
    // A regular file never makes a reader or writer wait for another process anyway; the flag
    // is taken off so that the descriptor behaves as a plain open's would.
    if (const int status = ::fcntl(descriptor, F_GETFL); status >= 0)
        ::fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK);
    file.Descriptor = descriptor;
    return file;
}

bool IsSpecialFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return !S_ISREG(info.st_mode);
}

std::error_code MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    struct stat entry {};
    if (::lstat(file.c_str(), &entry) == 0 && (S_ISCHR(entry.st_mode) || S_ISBLK(entry.st_mode)))
        return std::make_error_code(std::errc::operation_not_permitted);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    return error;
}

}  // namespace engine

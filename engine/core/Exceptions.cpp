/*
 * Turns an errno value into the matching engine exception, whose message holds the operation, the
 * path and the system's text.
 */
#include "engine/core/Exceptions.h"

#include <cerrno>
#include <cstring>

namespace engine {

void ThrowForErrno(int error, const std::string& operation, const std::string& path, bool isDirectory) {
    std::string detail = operation + " '" + path + "': " + std::strerror(error);
    switch (error) {
        // An exhausted quota counts as a full disk, so callers looking for "Disk full." in the
        // message catch both.
        case ENOSPC:
        case EDQUOT:
            throw IOException("Disk full. " + detail);
        case EACCES:
        case EPERM:
        case EROFS:
            throw UnauthorizedAccessException("Access to the path is denied. " + detail);
        case ENOENT:
            if (isDirectory) throw DirectoryNotFoundException("Could not find a part of the path. " + detail);
            throw FileNotFoundException("Could not find file. " + detail);
        default:
            throw IOException(detail);
    }
}

}  // namespace engine

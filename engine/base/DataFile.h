#pragma once
// Opening the files a program keeps for itself (preferences, analytics lines, copies, saved
// data) without ever waiting on them. Where such a file belongs, a FIFO would hold open() until
// a writer (or reader) came, a device may read for ever (/dev/zero) and a socket cannot be
// opened at all: what is not a regular file is "special", and callers treat it as they treat a
// damaged file.

#include <sys/types.h>

#include <filesystem>
#include <system_error>

namespace engine {

// Whether OpenDataFile takes a character or block device as a file. Readers refuse them (a
// device may never end); a writer may allow them, since writing to one never waits and tests
// fill a disk that way (/dev/full).
enum class DeviceFiles { Refused, Allowed };

struct OpenedFile {
    int Descriptor = -1;   // owned by the caller; -1 when the open failed
    int Error = 0;         // errno of the failure; 0 on success and for a special file
    bool Special = false;  // the failure: a FIFO, socket, folder or refused device is there
    explicit operator bool() const { return Descriptor >= 0; }
};

// Opens `path` (links followed) with `flags`, as open(2) does, and keeps the descriptor only when
// it is a regular file (or an allowed device). O_CLOEXEC and O_NOCTTY are always added, and the
// open itself never waits (O_NONBLOCK, taken off again before returning). On failure the result
// has no descriptor, and either Special or the errno of the failure.
OpenedFile OpenDataFile(const std::filesystem::path& path, int flags, mode_t mode = 0666,
                        DeviceFiles devices = DeviceFiles::Refused);

// Whether `path` (links followed) names something other than a regular file; false when nothing
// is there or the path cannot be looked at. For files opened by a library that takes a path.
bool IsSpecialFile(const std::filesystem::path& path);

// Renames `file` to `aside` (replacing a file there) to keep a damaged or special file out of
// the way. A device node itself is never moved -- it is the system's, wherever a path leads --
// and gives EPERM; a link to one is moved as any link is.
std::error_code MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside);

}  // namespace engine

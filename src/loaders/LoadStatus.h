#pragma once
// The outcome of one file load. The values are part of the app's vocabulary (they are logged
// and compared by number), so they are fixed.

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace app {

enum class LoadStatus : std::int32_t {
    InProgress = 0,       // a load of the same loader object is already running; nothing was done
    Success = 1,          // the copy answered 200, or the file was present and is not overwritten
    Cancel = 2,           // the load was cancelled, or the request reports an abort
    DiskIsFull = 3,       // a failure whose message contains "Disk full."
    NoAccess = 4,         // the file system denied access
    InternalError = 5,    // 404, certificate or TLS failures, 502, a missing file, an invalid path
    ConnectionError = 6,  // host, connection, receive or time-out failures
    UnknownError = 7,     // anything else
};

// The enumerator's name, e.g. "DiskIsFull"; empty for a value outside the enumeration.
std::string_view ToString(LoadStatus status);
std::ostream& operator<<(std::ostream& stream, LoadStatus status);

}  // namespace app

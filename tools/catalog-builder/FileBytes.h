#pragma once
// Whole-file reads and writes for the builder, with the system's reason on failure.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace catalog {

struct FileBytes {
    bool Ok = false;
    std::string Bytes;        // the content when Ok
    std::string Reason;       // the system's text ("No such file or directory") when not Ok
    bool TooLarge = false;    // not Ok because the file is over the limit; Size says how large
    std::uintmax_t Size = 0;  // bytes of the file, when it could be asked
};

// Reads the regular file `file` whole when it holds at most `maxBytes`. Anything else (a pipe,
// a device, a folder) is refused without waiting on it, and a larger file without reading it.
FileBytes ReadFileBytes(const std::filesystem::path& file,
                        std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

// Writes `bytes` to `file`, replacing it. Throws std::runtime_error naming the file on failure.
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

// "1.5 MiB", "300 KiB", "12 bytes".
std::string ByteSizeText(std::uintmax_t bytes);

}  // namespace catalog

#pragma once
// Whole-file reads and writes for the builder, with the system's reason on failure.

#include <filesystem>
#include <string>

namespace catalog {

struct FileBytes {
    bool Ok = false;
    std::string Bytes;   // the content when Ok
    std::string Reason;  // the system's text ("No such file or directory") when not Ok
};

FileBytes ReadFileBytes(const std::filesystem::path& file);

// Writes `bytes` to `file`, replacing it. Throws std::runtime_error naming the file on failure.
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace catalog

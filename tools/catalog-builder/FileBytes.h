#pragma once
// Whole-file reads and writes for the builder, with the system's reason on failure.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace catalog {

// An open file descriptor, closed when the object goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : _descriptor(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _descriptor; }  // -1 when there is none
    explicit operator bool() const { return _descriptor >= 0; }
    int Release();
    void Close();

private:
    int _descriptor = -1;
};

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

// Reads the rest of the regular file open at `descriptor`, `size` bytes long as fstat said,
// after the `result.Bytes` read from it already: refused without reading when `size` is over
// `maxBytes`, and cut at the limit when the file grows while it is read. Sets Ok, or Reason
// (and TooLarge) and clears the bytes.
void ReadRest(int descriptor, std::uintmax_t size, std::uintmax_t maxBytes, FileBytes& result);

// Appends to `bytes` what `descriptor` gives until `bytes` holds `count` bytes or the file
// ends. Returns false with the system's reason on a failed read.
bool ReadUpTo(int descriptor, std::string& bytes, std::size_t count, std::string& reason);

// Writes `bytes` to `file`, replacing it. Throws std::runtime_error naming the file on failure.
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

// "1.5 MiB", "300 KiB", "12 bytes".
std::string ByteSizeText(std::uintmax_t bytes);

}  // namespace catalog

/*
 * Reads and writes whole files through the system's own calls, keeping the system's reason when
 * one fails. A read opens the file, checks the open descriptor with fstat, and passes it to
 * ReadRest, which applies the size limit and leaves the read loop to ReadUpTo. Reads report
 * failure in their result, while WriteFileBytes throws.
 */
#include "FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace catalog {
namespace {

// Drops the result of fclose, so a writer that must know whether its data went out has to close
// the file itself.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// Without the self check, Close would close the very descriptor that is about to be taken over.
FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        _descriptor = other.Release();
    }
    return *this;
}

int FileDescriptor::Release() {
    const int descriptor = _descriptor;
    _descriptor = -1;
    return descriptor;
}

// Resetting to -1 makes a second call harmless; the system may have given the old number to
// another file by then.
void FileDescriptor::Close() {
    if (_descriptor >= 0) ::close(_descriptor);
    _descriptor = -1;
}

FileBytes ReadFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    FileBytes result;
    // Non-blocking, so that opening a pipe returns at once; it is refused below.
    FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!descriptor) {
        result.Reason = std::strerror(errno);
        return result;
    }
    // Asks the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced meanwhile.
    struct stat info {};
    if (::fstat(descriptor.Get(), &info) != 0) {
        result.Reason = std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.Reason = "not a regular file";
        return result;
    }
    ReadRest(descriptor.Get(), static_cast<std::uintmax_t>(info.st_size), maxBytes, result);
    return result;
}

// `count` is a total that includes what `bytes` already holds: with 10 bytes held and a count of
// 100, at most 90 are read. An early end of file is a success, so callers compare the size
// themselves.
bool ReadUpTo(int descriptor, std::string& bytes, std::size_t count, std::string& reason) {
    char buffer[64 * 1024];
    while (bytes.size() < count) {
        const ssize_t read = ::read(descriptor, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            reason = std::strerror(errno);
            return false;
        }
        if (read == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(read));
    }
    return true;
}

void ReadRest(int descriptor, std::uintmax_t size, std::uintmax_t maxBytes, FileBytes& result) {
    result.Ok = false;
    result.Size = size;
    auto fail = [&](std::string reason, bool tooLarge) {
        result.Reason = std::move(reason);
        result.TooLarge = tooLarge;
        result.Bytes.clear();
    };
    if (size > maxBytes) {
        fail("it is " + ByteSizeText(size) + ", over the limit of " + ByteSizeText(maxBytes), true);
        return;
    }
    result.Bytes.reserve(static_cast<std::size_t>(size));
    // One byte past the limit tells a file that grew while it was read from one that did not;
    // a file that grows is cut at the limit rather than followed.
    const std::uintmax_t upTo = maxBytes == std::numeric_limits<std::uintmax_t>::max() ? maxBytes : maxBytes + 1;
    const auto count =
        static_cast<std::size_t>(std::min<std::uintmax_t>(upTo, std::numeric_limits<std::size_t>::max()));
    std::string reason;
    if (!ReadUpTo(descriptor, result.Bytes, count, reason)) {
        fail(std::move(reason), false);
        return;
    }
    if (result.Bytes.size() > maxBytes) {
        fail("it grew over the limit of " + ByteSizeText(maxBytes) + " while it was read", true);
        return;
    }
    result.Ok = true;
}

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
    // Saved before fclose, which can change errno.
    int error = errno;
    // Buffered bytes may reach the system only in fclose, so its result counts too; release()
    // keeps the deleter from closing the file again.
    if (out) ok = std::fclose(out.release()) == 0 && ok;
    if (!ok) throw std::runtime_error(file.string() + ": cannot be written: " + std::strerror(error ? error : errno));
}

std::string ByteSizeText(std::uintmax_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    // Sizes past the last unit stay in TiB. Values under 10 keep one decimal: 1536 bytes give "1.5
    // KiB", 307200 give "300 KiB".
    const char* units[] = {"KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(units)) value /= 1024, ++unit;
    char text[32];
    std::snprintf(text, sizeof text, value < 10 ? "%.1f %s" : "%.0f %s", value, units[unit]);
    return text;
}

}  // namespace catalog

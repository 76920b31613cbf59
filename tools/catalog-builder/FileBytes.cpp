/*
 * Reads a file whole under a size limit, writes one whole, and words byte sizes for messages.
 * Reading opens the file first and then asks the descriptor for type and size, so the checks hold
 * for the very file that is read. A failed read is reported in the result, a failed write by an
 * exception.
 */
#include "FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace catalog {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    FileBytes result;
    // Non-blocking, so that opening a pipe returns at once; it is refused below.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        result.Reason = std::strerror(errno);
        return result;
    }
    // Closes the descriptor on each return below, and also when growing the string throws.
    struct Closer {
        int Descriptor;
        ~Closer() { ::close(Descriptor); }
    } closer{descriptor};
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        result.Reason = std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.Reason = "not a regular file";
        return result;
    }
    result.Size = static_cast<std::uintmax_t>(info.st_size);
    if (result.Size > maxBytes) {
        result.TooLarge = true;
        result.Reason = "it is " + ByteSizeText(result.Size) + ", over the limit of " + ByteSizeText(maxBytes);
        return result;
    }
    // The size only sets the first allocation. The loop reads to the end of the file, which may
    // have grown or shrunk since it was asked.
    result.Bytes.reserve(static_cast<std::size_t>(result.Size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        // A signal interrupted the call before it read anything, so it is tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            result.Reason = std::strerror(errno);
            result.Bytes.clear();
            return result;
        }
        if (count == 0) break;
        // A file that grows while it is read is cut at the limit rather than followed.
        if (result.Bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            result.TooLarge = true;
            result.Reason = "it grew over the limit of " + ByteSizeText(maxBytes) + " while it was read";
            result.Bytes.clear();
            return result;
        }
        result.Bytes.append(buffer, static_cast<std::size_t>(count));
    }
    result.Ok = true;
    return result;
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
    // Saved before fclose, which may overwrite errno.
    int error = errno;
    // fclose writes out what is still buffered, so a full disk may show only here. It stands
    // before `&& ok` so that the file is closed after a failed write too, and release() keeps the
    // deleter from closing it twice.
    if (out) ok = std::fclose(out.release()) == 0 && ok;
    if (!ok) throw std::runtime_error(file.string() + ": cannot be written: " + std::strerror(error ? error : errno));
}

std::string ByteSizeText(std::uintmax_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const char* units[] = {"KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(units)) value /= 1024, ++unit;
    char text[32];
    // One decimal below 10 and none from there on: 1536 bytes give "1.5 KiB", 307200 give "300
    // KiB".
    std::snprintf(text, sizeof text, value < 10 ? "%.1f %s" : "%.0f %s", value, units[unit]);
    return text;
}

}  // namespace catalog

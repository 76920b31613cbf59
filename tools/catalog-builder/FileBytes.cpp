#include "FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace catalog {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& file) {
    FileBytes result;
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        result.Reason = std::strerror(errno);
        return result;
    }
    char buffer[64 * 1024];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) result.Bytes.append(buffer, count);
    if (std::ferror(in.get())) {
        result.Reason = std::strerror(errno);
        result.Bytes.clear();
        return result;
    }
    result.Ok = true;
    return result;
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
    int error = errno;
    if (out) ok = std::fclose(out.release()) == 0 && ok;
    if (!ok) throw std::runtime_error(file.string() + ": cannot be written: " + std::strerror(error ? error : errno));
}

}  // namespace catalog

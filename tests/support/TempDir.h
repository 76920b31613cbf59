#pragma once
// A fresh, uniquely named folder under the system temporary folder for one test; it and
// everything in it are removed when the object goes away.

#include <filesystem>
#include <string>

namespace test {

class TempDir {
public:
    TempDir();  // throws std::runtime_error when the folder cannot be created
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Writes `content` (bytes, as given) to the file `relative` below the folder, creating its
    // folders; returns the file's full path. Throws std::runtime_error on failure.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& content) const;
    // The bytes of the file `relative` below the folder. Throws std::runtime_error when it
    // cannot be read.
    std::string Read(const std::filesystem::path& relative) const;

private:
    std::filesystem::path _path;
};

}  // namespace test

#pragma once
// The files of one source, each opened once and only inside the source, and the bytes the build
// checked, kept until the catalog is written.
//
// A source can change while a build reads it: an add-on file checked at listing may be a link to
// a system file a moment later, a preview may turn into a picture bomb after its check. So the
// builder opens each file once, without following links (SourceFiles::Open), checks what it
// read from that descriptor, and keeps exactly those bytes (KeptFiles); the catalog is written
// from what was kept, never from the source's paths.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FileBytes.h"

namespace catalog {

struct OpenedFile {
    FileDescriptor Descriptor;  // open for reading when Problem is empty
    std::uintmax_t Size = 0;    // bytes, as fstat gave them
    std::string Problem;        // "cannot be read: ...", "is a symbolic link that leads out of the source ..."

    bool Ok() const { return Problem.empty(); }
};

class SourceFiles {
public:
    // Opens the folder `root` (a link naming the root itself is followed: the root is what the
    // caller asked for). Throws std::filesystem::filesystem_error when it cannot be opened.
    explicit SourceFiles(const std::filesystem::path& root);

    const std::filesystem::path& Root() const { return _root; }

    // Opens `file`, a path below the root, for reading. Links below the root are resolved
    // first, and one that leads out of the root is refused; the path they lead to is then
    // opened folder by folder from the root without following any link, so the descriptor is
    // of a regular file inside the source even if the source changed since it was listed. A
    // pipe, a device or a socket is refused without waiting on it.
    OpenedFile Open(const std::filesystem::path& file) const;

private:
    std::filesystem::path _root;  // canonical
    FileDescriptor _rootFolder;
};

// A folder of files written by the build itself: the checked bytes of the source's files,
// moved to their places in the catalog once it is written. The folder, and whatever is still
// in it, is removed when the object goes.
class KeptFiles {
public:
    // Creates `folder` (which must not exist). Throws std::filesystem::filesystem_error.
    explicit KeptFiles(std::filesystem::path folder);
    ~KeptFiles();
    KeptFiles(const KeptFiles&) = delete;
    KeptFiles& operator=(const KeptFiles&) = delete;

    // Writes `bytes` to a new file of the folder and returns its path.
    std::filesystem::path Keep(std::string_view bytes);
    // Writes `start`, then everything left to read from `descriptor` (a regular file), to a
    // new file of the folder and returns its path; returns an empty path, with the system's
    // reason in `readProblem`, when reading fails.
    std::filesystem::path KeepRest(int descriptor, std::string_view start, std::string& readProblem);
    // Both throw std::runtime_error naming the kept file when it cannot be written.

private:
    std::filesystem::path NextFile();

    std::filesystem::path _folder;
    int _count = 0;
};

}  // namespace catalog

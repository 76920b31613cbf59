/*
 * Opens files of a source folder while staying inside it, and stores checked bytes in a folder of
 * the build's own. SourceFiles holds a descriptor of the canonical root; Open starts its walk
 * there and reports trouble in the returned OpenedFile. A caller then reads from that descriptor
 * and hands the bytes, or the descriptor itself, to KeptFiles. Failures to write a kept file are
 * thrown, since they concern the build's own folder and not the source.
 */
#include "SourceFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace catalog {
namespace fs = std::filesystem;
namespace {

std::string CannotBeWritten(const fs::path& file, int error) {
    return file.string() + ": cannot be written: " + std::strerror(error);
}

// write may take fewer bytes than it was given, so the loop drops what was taken and goes on with
// the rest; a call interrupted by a signal is repeated.
void WriteAll(int descriptor, std::string_view bytes, const fs::path& file) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) throw std::runtime_error(CannotBeWritten(file, errno));
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string TypeProblem(mode_t mode) {
    return S_ISDIR(mode) ? "is a folder, not a file" : "is neither a regular file nor a folder; only those are read";
}

}  // namespace

SourceFiles::SourceFiles(const fs::path& root) : _root(fs::canonical(root)) {
    _rootFolder = FileDescriptor(::open(_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!_rootFolder)
        throw fs::filesystem_error("cannot be opened", _root, std::error_code(errno, std::generic_category()));
}

OpenedFile SourceFiles::Open(const fs::path& file) const {
    OpenedFile opened;
    std::error_code error;
    const fs::path resolved = fs::canonical(file, error);
    if (error) {
        opened.Problem = "cannot be read: " + std::string(std::strerror(error.value()));
        return opened;
    }
    // For a root /a/src, the file /a/other/x gives ../other/x and is refused. The root itself
    // gives ".", which passes here, is opened as the last part and is then turned down as a folder
    // by the S_ISREG test.
    const fs::path inside = resolved.lexically_relative(_root);
    if (inside.empty() || *inside.begin() == "..") {
        opened.Problem = (fs::is_symlink(file, error) ? "is a symbolic link that leads out of the source (to "
                                                      : "leads out of the source through a symbolic link (to ") +
                         resolved.string() + "); only files inside the source are read";
        return opened;
    }

    // Folder by folder from the root, following no link: a link met now was not there when the
    // path was resolved above.
    std::vector<fs::path> parts(inside.begin(), inside.end());
    FileDescriptor at;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        // Opening a pipe that has no writer would wait without O_NONBLOCK, and the type is known
        // only from fstat after the open. O_DIRECTORY makes a part on the way fail at once when it
        // is not a folder.
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY);
        FileDescriptor next(::openat(at ? at.Get() : _rootFolder.Get(), parts[i].c_str(), flags));
        if (!next) {
            // Saved first, because building the message may change errno.
            const int failure = errno;
            if (failure == ELOOP || failure == ENOTDIR)
                opened.Problem =
                    std::string("changed while the build read the source (a symbolic link took the place of ") +
                    (last ? "the file" : "a folder on its way") + "); build again";
            else
                opened.Problem = "cannot be read: " + std::string(std::strerror(failure));
            return opened;
        }
        at = std::move(next);
    }
    struct stat info {};
    if (::fstat(at.Get(), &info) != 0) {
        opened.Problem = "cannot be read: " + std::string(std::strerror(errno));
        return opened;
    }
    if (!S_ISREG(info.st_mode)) {
        opened.Problem = TypeProblem(info.st_mode);
        return opened;
    }
    opened.Descriptor = std::move(at);
    opened.Size = static_cast<std::uintmax_t>(info.st_size);
    return opened;
}

KeptFiles::KeptFiles(fs::path folder) : _folder(std::move(folder)) {
    if (!fs::create_directory(_folder))
        throw fs::filesystem_error("cannot keep the source's files", _folder,
                                   std::make_error_code(std::errc::file_exists));
}

KeptFiles::~KeptFiles() {
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
}

// Names are "1", "2" and so on, so a name from the source never reaches this folder.
fs::path KeptFiles::NextFile() { return _folder / std::to_string(++_count); }

fs::path KeptFiles::Keep(std::string_view bytes) {
    fs::path file = NextFile();
    WriteFileBytes(file, bytes);
    return file;
}

// Reads on from the descriptor's current position. When a read fails, the part already written
// stays in the folder until the destructor removes it.
fs::path KeptFiles::KeepRest(int descriptor, std::string_view start, std::string& readProblem) {
    fs::path file = NextFile();
    FileDescriptor out(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!out) throw std::runtime_error(CannotBeWritten(file, errno));
    WriteAll(out.Get(), start, file);
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            readProblem = std::strerror(errno);
            return {};
        }
        if (count == 0) break;
        WriteAll(out.Get(), std::string_view(buffer.data(), static_cast<std::size_t>(count)), file);
    }
    // Closed by hand because some write errors are reported only at close; left to a destructor,
    // they would be lost.
    if (::close(out.Release()) != 0) throw std::runtime_error(CannotBeWritten(file, errno));
    return file;
}

}  // namespace catalog

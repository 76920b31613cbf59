/*
 * Copies a file into a folder under the first free name and returns the outcome as a status with a
 * message, where the helpers pass errno values up to be translated. The source is opened first,
 * then the folder is made, then names are tried until an exclusive create succeeds. The
 * asynchronous entry runs the folder lookup and this whole sequence on a worker.
 */
#include "loaders/AddonFileSaver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "engine/async/Awaitables.h"
#include "engine/platform/FileManager.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// Sorts an errno into the statuses that have a meaning of their own; a used-up quota (EDQUOT)
// counts as a full disk, and whatever is not listed stays Failed.
SavedCopy SaveFailure(int error, const std::string& what) {
    SaveStatus status = SaveStatus::Failed;
    if (error == ENOSPC || error == EDQUOT) status = SaveStatus::DiskIsFull;
    if (error == EACCES || error == EPERM || error == EROFS) status = SaveStatus::NoAccess;
    return {status, {}, fmt::format("{}: {}", what, std::strerror(error))};
}

// Closes the descriptor however the copy returns.
struct SaverDescriptor {
    int Fd = -1;
    explicit SaverDescriptor(int fd) : Fd(fd) {}
    ~SaverDescriptor() {
        if (Fd >= 0) ::close(Fd);
    }
    SaverDescriptor(const SaverDescriptor&) = delete;
    SaverDescriptor& operator=(const SaverDescriptor&) = delete;
};

// Writes all of `source` into `target`; 0 or the errno of the failure.
int CopyBytes(int source, int target) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        // A write may take fewer bytes than given, so the rest of the buffer is offered again
        // before the next read.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(target, buffer + written, static_cast<size_t>(got - written));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return errno;
            written += put;
        }
    }
    // Some write errors only show when the data reaches the disk; syncing here brings them out
    // while the caller can still remove the copy.
    return ::fsync(target) == 0 ? 0 : errno;
}

// Names tried before the save gives up: a folder with this many copies of one add-on is odd.
constexpr int MaxCandidates = 10000;

}  // namespace

// Only the last extension is split off: "castle.addon" with 2 gives "castle (2).addon", and
// "a.tar.gz" gives "a.tar (2).gz".
std::string AddonFileSaver::CandidateName(const std::string& fileName, int n) {
    if (n <= 1) return fileName;
    const fs::path name(fileName);
    return fmt::format("{} ({}){}", name.stem().string(), n, name.extension().string());
}

std::string AddonFileSaver::ShownPath(const fs::path& path) {
    const char* home = std::getenv("HOME");
    const std::string text = path.string();
    if (!home || !*home) return text;
    // Trailing slashes are dropped so that "/home/user/" matches as "/home/user" does. The slash
    // required after the prefix keeps "/home/user2/x" from being shown as "~2/x".
    std::string prefix = home;
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 && text[prefix.size()] == '/')
        return "~" + text.substr(prefix.size());
    return text;
}

SavedCopy AddonFileSaver::SaveCopy(const fs::path& source, const fs::path& folder) {
    // Opened before the folder is made, so a missing source leaves no new folder behind.
    SaverDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Fd < 0) {
        if (errno == ENOENT) return {SaveStatus::SourceMissing, {}, fmt::format("No file at {}", source.string())};
        return SaveFailure(errno, "Cannot read " + source.string());
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return SaveFailure(error.value(), "Cannot make the folder " + folder.string());
    const std::string fileName = source.filename().string();
    for (int n = 1; n <= MaxCandidates; ++n) {
        const fs::path target = folder / CandidateName(fileName, n);
        // O_EXCL tests and takes the name in one step; a separate existence check would let
        // another save claim it in between.
        SaverDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        // Only a taken name leads to the next candidate; other errors would most likely meet every
        // name alike and end the save.
        if (out.Fd < 0 && errno == EEXIST) continue;
        if (out.Fd < 0) return SaveFailure(errno, "Cannot create " + target.string());
        // The exclusive create proves that this call made the target, so removing it after a
        // failed copy cannot delete an older file.
        if (const int failure = CopyBytes(in.Fd, out.Fd); failure != 0) {
            ::unlink(target.c_str());
            return SaveFailure(failure, "Cannot write " + target.string());
        }
        return {SaveStatus::Saved, target, {}};
    }
    return {SaveStatus::Failed, {}, fmt::format("Every name for {} in {} is taken", fileName, folder.string())};
}

engine::Task<SavedCopy> AddonFileSaver::SaveToDownloadsAsync(std::string source, engine::CancellationToken token) {
    // The closure holds its own copy of the path for use on the worker.
    engine::Task<SavedCopy> saving = engine::RunOnWorker(
        [source] {
            const fs::path folder = engine::FileManager::DownloadsFolder();
            if (folder.empty()) return SavedCopy{SaveStatus::NoFolder, {}, "This platform knows no downloads folder"};
            return SaveCopy(source, folder);
        },
        token);
    co_return co_await saving;
}

}  // namespace app

/*
 * Moves files that an earlier layout left in the data folder to the config, state and cache
 * folders. MoveEarlierLayout first clears half-made copies from the target folders, then sends the
 * two single files through MoveKeptFile and the folder of copies through MoveCopies; both leave
 * the actual move to MoveEntry. A failed move is logged and turns the result false, but the
 * remaining moves are still tried.
 */
#include "app/EarlierLayoutMove.h"

#include <fmt/format.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "base/FillFileNames.h"
#include "base/FolderToSave.h"
#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

namespace app {
namespace fs = std::filesystem;
namespace {

constexpr const char* MovingPrefix = ".moving-";
constexpr const char* EarlierSuffix = ".earlier-version";

// Looks at the entry itself, not through a symbolic link, so a dangling link counts as existing
// and is not replaced.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

void LogMoveFailure(const fs::path& from, const fs::path& to, const std::error_code& error) {
    engine::Log::Warning(
        fmt::format("An earlier version's {} cannot be moved to {}: {}", from.string(), to.string(), error.message()));
}

// Moves `from` to `to` (which must not exist): one rename, or across file systems a copy under a
// ".moving-" name beside `to`, renamed into place, and then the source removed.
bool MoveEntry(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    // On POSIX a rename replaces an existing file without a word, hence the rule that `to` must
    // not exist. The result of create_directories is not looked at, as a missing folder makes this
    // rename fail.
    fs::rename(from, to, error);
    if (!error) return true;
    // Only a move between file systems goes on to the copy; after another error, such as a denied
    // permission, the source stays as it was.
    if (error != std::errc::cross_device_link) {
        LogMoveFailure(from, to, error);
        return false;
    }
    const fs::path moving = to.parent_path() / (MovingPrefix + to.filename().string());
    fs::remove_all(moving, error);
    fs::copy(from, moving, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error) fs::rename(moving, to, error);
    if (error) {
        LogMoveFailure(from, to, error);
        std::error_code ignored;
        fs::remove_all(moving, ignored);
        return false;
    }
    fs::remove_all(from, error);
    return true;
}

// A file the user would miss: where the target exists, the earlier one goes beside it.
bool MoveKeptFile(const fs::path& from, const fs::path& to) {
    if (!Exists(from)) return true;
    if (!Exists(to)) return MoveEntry(from, to);
    const fs::path beside = fs::path(to).concat(EarlierSuffix);
    if (Exists(beside)) return true;  // kept beside once already; the earlier one stays where it is
    engine::Log::Info(fmt::format("{} exists already; an earlier version's {} is kept as {}", to.string(),
                                  from.string(), beside.string()));
    return MoveEntry(from, beside);
}

// The copies: every entry of the earlier "FillData" but the saved data's files.
bool MoveCopies(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::is_directory(from, error)) return true;
    std::vector<fs::path> entries;
    // Gathered before the first move, since a directory iterator may or may not show entries
    // changed while it runs.
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error) {
        LogMoveFailure(from, to, error);
        return false;
    }
    bool moved = true;
    const std::string savedData = FillFileNames::SavedDataDataBaseFileName;
    for (const fs::path& entry : entries) {
        const std::string name = entry.filename().string();
        // A prefix test: rfind from position 0 can match only at the start, so a name like the
        // database's with "-wal" behind it stays too.
        if (name.rfind(savedData, 0) == 0) continue;
        const fs::path target = to / name;
        if (Exists(target)) {
            fs::remove_all(entry, error);
            if (error) LogMoveFailure(entry, target, error);
            continue;
        }
        // MoveEntry stands left of && so that it runs even when an earlier entry has failed.
        moved = MoveEntry(entry, target) && moved;
    }
    return moved;
}

// What a copy across file systems killed half-way left.
void RemoveUnfinishedMoves(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().rfind(MovingPrefix, 0) == 0) leftovers.push_back(it->path());
    for (const fs::path& leftover : leftovers) fs::remove_all(leftover, error);
}

}  // namespace

LayoutFolders LayoutFolders::OfThisRun() {
    // The four members share one type, so a changed order here would still compile and send files
    // to the wrong folders.
    return {engine::Paths::DataFolder(), engine::Paths::ConfigFolder(), engine::Paths::CacheFolder(),
            engine::Paths::StateFolder()};
}

bool MoveEarlierLayout(const LayoutFolders& folders) {
    if (folders.Data == folders.Config && folders.Data == folders.Cache && folders.Data == folders.State) return true;
    const fs::path copies = folders.Cache / FolderToSave::FolderName;
    for (const fs::path& folder : {folders.Config, folders.State, copies}) RemoveUnfinishedMoves(folder);
    bool moved = true;
    // Compared one by one, since a single folder may coincide with the data folder while others
    // differ; source and target would then be the same file.
    if (folders.Config != folders.Data)
        moved = MoveKeptFile(folders.Data / "preferences.json", folders.Config / "preferences.json") && moved;
    if (folders.State != folders.Data)
        moved = MoveKeptFile(folders.Data / "analytics.jsonl", folders.State / "analytics.jsonl") && moved;
    if (folders.Cache != folders.Data) moved = MoveCopies(folders.Data / FolderToSave::FolderName, copies) && moved;
    return moved;
}

}  // namespace app

#pragma once
// AddonFileSaver: puts a copy of a downloaded add-on's file where the user keeps downloads, so
// that it can be imported by hand or kept. A copy never replaces a file that is there: the name
// is "autumn-leaves.addon", else "autumn-leaves (2).addon", "autumn-leaves (3).addon", ... --
// the first that is free, taken by an exclusive create, so that two saves at once never share one.
// A copy that fails half-way is removed.

#include <filesystem>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

enum class SaveStatus {
    Saved,          // Path is the new file
    NoFolder,       // the platform knows no downloads folder
    SourceMissing,  // the downloaded file is not there (any more)
    DiskIsFull,
    NoAccess,  // the folder cannot be made or written
    Failed,    // anything else; Message says what
};

struct SavedCopy {
    SaveStatus Status = SaveStatus::Failed;
    std::filesystem::path Path;  // the copy, when Saved
    std::string Message;         // a sentence for the log, unless Saved
};

struct AddonFileSaver {
    // The `n`-th name tried for `fileName` (n from 1): the name itself, then "stem (n).ext".
    static std::string CandidateName(const std::string& fileName, int n);
    // Copies `source` into `folder` (made when missing) under the first free candidate name.
    // Any thread; blocks for the copy.
    static SavedCopy SaveCopy(const std::filesystem::path& source, const std::filesystem::path& folder);
    // `path` as the user reads it: the home folder as "~" ("~/Downloads/castle.addon").
    static std::string ShownPath(const std::filesystem::path& path);
    // Main thread: asks the file manager for the downloads folder and copies there, both on a
    // worker.
    static engine::Task<SavedCopy> SaveToDownloadsAsync(std::string source, engine::CancellationToken token);
};

}  // namespace app

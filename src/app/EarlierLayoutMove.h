#pragma once
// Earlier versions kept every file in the data folder: the preferences, the analytics log and,
// below "FillData", the copies of packaged assets beside the saved data. This version keeps each
// where the XDG base directories put it (engine::Paths): the preferences in the config folder,
// the analytics log in the state folder, the copies in the cache folder; the saved data stays.
// The first start moves an earlier layout over, entry by entry:
//   - each entry is moved by one rename, so a run killed half-way leaves every entry whole on one
//     side or the other, and the next start moves the rest; across file systems an entry is
//     copied to a ".moving-" name beside its target first and renamed into place, and such a
//     leftover of a killed run is removed before the move is tried again;
//   - where the target exists already, the target stays: an earlier preferences file or log is
//     then kept beside it as "<name>.earlier-version" (nothing is thrown away), an earlier copy
//     of a packaged asset is removed (the app copies the assets again when they are missing);
//   - the saved data (every "savedData.db" file and what SQLite and the set-aside keep beside it),
//     the lock of the data folder and anything the move does not know stay where they are.
// Nothing happens when the folders are one (a run given --data). Call it while holding the data
// folder's lock, before anything opens these files.

#include <filesystem>

namespace app {

struct LayoutFolders {
    std::filesystem::path Data, Config, Cache, State;
    // The engine's folders for this run.
    static LayoutFolders OfThisRun();
};

// Returns false when some entry could not be moved (each failure is logged; the run goes on with
// what it finds).
bool MoveEarlierLayout(const LayoutFolders& folders);

}  // namespace app

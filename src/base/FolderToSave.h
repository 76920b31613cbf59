#pragma once
// The folders that hold the app's files below the engine's folders: the copies of packaged
// assets (under their keys, the search index among them) below the cache folder, and the
// saved-data database (favourites, ratings) below the data folder. A run given one folder
// (--data) has both in the same place, as every earlier version had.

#include <string>

namespace app {

struct FolderToSave {
    static constexpr const char* FolderName = "FillData";
    // The engine's cache folder joined with "FillData": the copies. The folders are fixed for a
    // run by the command line; tests point them at a temporary folder, so this is read on every
    // call.
    static std::string FolderPath();
    // The engine's data folder joined with "FillData": the saved data.
    static std::string SavedDataFolderPath();
};

}  // namespace app

#pragma once
// The folder below the app's data folder that holds the copies of packaged assets (under their
// keys) and the saved-data database.

#include <string>

namespace app {

struct FolderToSave {
    static constexpr const char* FolderName = "FillData";
    // The engine's data folder joined with "FillData". The data folder is fixed for a run by the
    // command line; tests point it at a temporary folder, so this is read on every call.
    static std::string FolderPath();
};

}  // namespace app

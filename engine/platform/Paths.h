#pragma once
// Where the app keeps its files: the writable folders of the XDG base directories (data, config,
// cache, state) and the read-only packaged assets. All are process-wide settings, resolved lazily and safe to read from
// any thread; the command line (`--data`, `--assets`) sets them before the scene starts.
//
// The engine knows no application: the program names the folder it keeps its files in (under
// the data home and under an installation's share folder) and, for runs from a build tree, the
// source tree's assets, with SetApplication before anything asks for a folder. Without it the
// folder is named after the running executable.

#include <filesystem>
#include <string>

namespace engine {

class Paths {
public:
    // `folderName`: the application's folder under the data home and under "<prefix>/share"
    // (e.g. "my-app"). `buildTreeAssets`: the assets folder of the source tree the program was
    // built from, the last place LocatePackagedAssets looks; empty for none. Clears the resolved
    // folders, so that they are resolved again with the new names.
    static void SetApplication(std::string folderName, std::filesystem::path buildTreeAssets = {});
    static std::string ApplicationFolderName();

    // The writable data folder, created (with its parents) the first time it is asked for after
    // start or after a change. If creating it fails, a warning is logged once and the path is
    // still returned: the caller's own file operation reports the failure it gets.
    static std::filesystem::path DataFolder();
    // Overrides the data folder (a relative path is made absolute against the current folder);
    // an empty path restores the default. Returns the previous override (empty: the default).
    static std::filesystem::path SetDataFolder(std::filesystem::path folder);
    // The default data folder: "$XDG_DATA_HOME/<application>" when that variable holds an
    // absolute path, else "$HOME/.local/share/<application>" (the account's home folder when
    // HOME is unset). Reads the environment on every call and creates nothing.
    static std::filesystem::path DefaultDataFolder();

    // The other writable folders, each created as the data folder is, the first time it is asked
    // for. By default "$XDG_CONFIG_HOME/<application>" (settings the user chose),
    // "$XDG_CACHE_HOME/<application>" (what can be made again) and "$XDG_STATE_HOME/<application>"
    // (what a run leaves for the next: logs, the window's place), with "$HOME/.config",
    // "$HOME/.cache" and "$HOME/.local/state" where the variable is unset or not absolute. While
    // SetDataFolder overrides the data folder, all three are that folder: a run given one folder
    // keeps everything in it.
    static std::filesystem::path ConfigFolder();
    static std::filesystem::path CacheFolder();
    static std::filesystem::path StateFolder();
    static std::filesystem::path DefaultConfigFolder();
    static std::filesystem::path DefaultCacheFolder();
    static std::filesystem::path DefaultStateFolder();
    // Whether SetDataFolder overrides the data folder (and so the other three).
    static bool DataFolderOverridden();

    // The read-only packaged assets folder. Never created.
    static std::filesystem::path PackagedAssetsFolder();
    // Overrides the packaged assets folder (made absolute); an empty path restores the default.
    // Returns the previous override (empty: the default).
    static std::filesystem::path SetPackagedAssetsFolder(std::filesystem::path folder);
    // Where the default assets are looked for, given the folder of the running executable: the
    // first existing folder of "<exe>/assets", "<exe>/../share/<application>/assets" and the
    // build tree's assets given to SetApplication. When none exists, "<exe>/assets".
    static std::filesystem::path LocatePackagedAssets(const std::filesystem::path& executableFolder);
    // The folder of the running executable (from /proc/self/exe); empty if it cannot be read.
    static std::filesystem::path ExecutableFolder();
};

}  // namespace engine

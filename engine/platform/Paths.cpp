/*
 * Works out where the program keeps its data, config, cache and state folders and where its
 * packaged assets lie, using overrides, environment variables and the executable's location. The
 * answers live in one process-wide state behind a mutex: a getter resolves its folder when the
 * cached path is empty and then hands out copies. The four writable folders are also created, with
 * one attempt per resolution. The setters change an input and clear the cached paths that depend
 * on it, so the next getter resolves again; paths already handed out do not change.
 */
#include "engine/platform/Paths.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct PathsState {
    std::recursive_mutex mutex;     // recursive: resolving a folder asks for the application name
    std::string applicationFolder;  // empty: the executable's name
    fs::path buildTreeAssets;
    fs::path dataOverride;
    fs::path dataFolder;  // resolved; empty until first asked for
    // Set before the attempt, so a folder that cannot be created is warned about once and not
    // retried until a setter resets this.
    bool dataCreationTried = false;
    // The config, cache and state folders, resolved as the data folder is.
    fs::path otherFolders[3];
    bool otherCreationTried[3] = {false, false, false};
    fs::path assetsOverride;
    fs::path assetsFolder;  // resolved; empty until first asked for
};

// Built on first use, so static initializers in other source files can ask for paths too.
PathsState& State() {
    static PathsState state;
    return state;
}

fs::path HomeFolder() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service or a stripped environment): ask the account database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The found entry's strings point into the buffer; the returned path copies the text before
    // the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    std::error_code error;
    // Last resort; an empty path if even the current folder cannot be read.
    return fs::current_path(error);
}

fs::path MakeAbsolute(fs::path folder) {
    // Empty must stay empty, because an empty override means there is none.
    if (folder.empty() || folder.is_absolute()) return folder;
    std::error_code error;
    // Fixed against the current folder now, so a later change of directory does not move it:
    // "save" set while in /work stays /work/save.
    fs::path absolute = fs::absolute(folder, error);
    return error ? folder : absolute;
}

// "$VARIABLE/<application>" when the variable holds an absolute path (relative values are
// invalid for these variables and are ignored, as other programs do), else "$HOME/<fallback>/...".
fs::path XdgFolder(const char* variable, const fs::path& fallback, const std::string& application) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg) {
        // With application "demo", XDG_DATA_HOME=/srv/d gives /srv/d/demo, while an unset, empty
        // or relative value gives <home>/.local/share/demo.
        if (fs::path base(xdg); base.is_absolute()) return base / application;
    }
    return HomeFolder() / fallback / application;
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

void Paths::SetApplication(std::string folderName, fs::path buildTreeAssets) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.applicationFolder = std::move(folderName);
    state.buildTreeAssets = std::move(buildTreeAssets);
    // The application name is part of the default paths, so every resolved folder is dropped; the
    // overrides stay in force.
    state.dataFolder.clear();
    state.dataCreationTried = false;
    for (int i = 0; i < 3; ++i) {
        state.otherFolders[i].clear();
        state.otherCreationTried[i] = false;
    }
    state.assetsFolder.clear();
}

std::string Paths::ApplicationFolderName() {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.applicationFolder.empty()) return state.applicationFolder;
    }
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // The last part of the link's target names the folder, so two differently named executables
    // get separate folders unless SetApplication gave a name.
    return error || executable.filename().empty() ? std::string("engine-app") : executable.filename().string();
}

fs::path Paths::DefaultDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share", ApplicationFolderName()); }
fs::path Paths::DefaultConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config", ApplicationFolderName()); }
fs::path Paths::DefaultCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache", ApplicationFolderName()); }
fs::path Paths::DefaultStateFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state", ApplicationFolderName()); }

namespace {

// One of the config (0), cache (1) and state (2) folders, resolved and created once.
fs::path OtherFolder(int which, fs::path (*defaultFolder)(), const char* what) {
    std::string warning;
    fs::path folder;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // A data override replaces all three folders as it stands, without the application name or
        // a subfolder: after SetDataFolder("/tmp/t"), config, cache, state and data are all
        // /tmp/t, so file names must not clash between them.
        if (state.otherFolders[which].empty())
            state.otherFolders[which] = state.dataOverride.empty() ? defaultFolder() : state.dataOverride;
        folder = state.otherFolders[which];
        if (!state.otherCreationTried[which]) {
            state.otherCreationTried[which] = true;
            std::error_code error;
            // A folder that already exists is not an error.
            fs::create_directories(folder, error);
            if (error)
                warning = fmt::format("Cannot create the {} folder {}: {}", what, folder.string(), error.message());
        }
    }
    if (!warning.empty()) Log::Warning(warning);
    return folder;
}

}  // namespace

fs::path Paths::ConfigFolder() { return OtherFolder(0, &Paths::DefaultConfigFolder, "config"); }
fs::path Paths::CacheFolder() { return OtherFolder(1, &Paths::DefaultCacheFolder, "cache"); }
fs::path Paths::StateFolder() { return OtherFolder(2, &Paths::DefaultStateFolder, "state"); }

bool Paths::DataFolderOverridden() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return !state.dataOverride.empty();
}

fs::path Paths::DataFolder() {
    std::string warning;
    fs::path folder;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.dataFolder.empty())
            state.dataFolder = state.dataOverride.empty() ? DefaultDataFolder() : state.dataOverride;
        folder = state.dataFolder;
        if (!state.dataCreationTried) {
            state.dataCreationTried = true;
            std::error_code error;
            fs::create_directories(folder, error);
            if (error) warning = fmt::format("Cannot create the data folder {}: {}", folder.string(), error.message());
        }
    }
    // Logged outside the lock: a log sink may itself want to know where the data folder is.
    if (!warning.empty()) Log::Warning(warning);
    return folder;
}

// Returns the former override, so a caller can put it back by passing it in again; an empty path
// returns to the default folders. Objects that stored a path earlier, such as a JsonLinesAnalytics
// built with its default file, keep the old one.
fs::path Paths::SetDataFolder(fs::path folder) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    fs::path previous = std::move(state.dataOverride);
    state.dataOverride = MakeAbsolute(std::move(folder));
    state.dataFolder.clear();
    state.dataCreationTried = false;
    for (int i = 0; i < 3; ++i) {
        state.otherFolders[i].clear();
        state.otherCreationTried[i] = false;
    }
    return previous;
}

fs::path Paths::PackagedAssetsFolder() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The lock stays held during the search, which locks it again for the application name and the
    // build tree. The result is kept even when no candidate existed, so assets installed later
    // elsewhere are not noticed until a setter clears it.
    if (state.assetsFolder.empty())
        state.assetsFolder =
            state.assetsOverride.empty() ? LocatePackagedAssets(ExecutableFolder()) : state.assetsOverride;
    return state.assetsFolder;
}

fs::path Paths::SetPackagedAssetsFolder(fs::path folder) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    fs::path previous = std::move(state.assetsOverride);
    state.assetsOverride = MakeAbsolute(std::move(folder));
    state.assetsFolder.clear();
    return previous;
}

// The first existing folder wins. For /opt/demo/bin and application "demo" the order is
// /opt/demo/bin/assets, /opt/demo/share/demo/assets, then the build tree's folder if one was set.
fs::path Paths::LocatePackagedAssets(const fs::path& executableFolder) {
    fs::path besideExecutable = executableFolder / "assets";
    std::vector<fs::path> candidates{
        besideExecutable,
        (executableFolder / ".." / "share" / ApplicationFolderName() / "assets").lexically_normal(),
    };
    // A build run from its build tree uses the assets of the source tree it was built from.
    fs::path buildTree;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        buildTree = state.buildTreeAssets;
    }
    if (!buildTree.empty()) candidates.push_back(std::move(buildTree));
    for (const auto& candidate : candidates)
        if (IsFolder(candidate)) return candidate;
    // Nothing exists, but the caller still gets a non-empty path, so it must cope with a missing
    // folder.
    return besideExecutable;
}

fs::path Paths::ExecutableFolder() {
    std::error_code error;
    // The link leads to the real binary, so a start through a symbolic link still finds the assets
    // beside the binary.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

}  // namespace engine

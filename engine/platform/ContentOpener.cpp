/*
 * Hands a file to the desktop's default application through xdg-open, and asks xdg-mime which
 * application that would be. Begin checks the path, starts the child and returns a hand-off to
 * poll; when the child ends, its exit code or signal becomes a result that later polls repeat.
 * Open runs the look-up, Begin and the polling in turn on the calling thread. Display names are
 * read from desktop entry files, searched folder by folder with the user's own first. Until an
 * opener is installed, the slot supplies one that answers NotSupported.
 */
#include "engine/platform/ContentOpener.h"

#include <fmt/format.h>

#include <sys/types.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/platform/DesktopOpener.h"
#include "engine/platform/RequestText.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

class NoContentOpener final : public IContentOpener {
public:
    ContentOpenResult Open(const fs::path&) override {
        return {ContentOpenStatus::NotSupported, "No content opener is installed on this platform."};
    }
};

ContentOpenResult FromExit(const DesktopOpener::Exit& exit, const fs::path& path) {
    // Tested before the switch because Code then holds a signal number: signal 2 would otherwise
    // be taken for exit code 2, a missing file.
    if (exit.Signalled)
        return {ContentOpenStatus::Failed, fmt::format("{} was killed by signal {} while opening {}",
                                                       DesktopOpener::Program, exit.Code, path.string())};
    switch (exit.Code) {
        case DesktopOpener::ExitSuccess:
            // A default-constructed result means Opened with an empty message.
            return {};
        case DesktopOpener::ExitFileMissing:
            return {ContentOpenStatus::FileMissing,
                    fmt::format("{} found no file at {}", DesktopOpener::Program, path.string())};
        case DesktopOpener::ExitToolMissing:
        case DesktopOpener::ExitActionFailed:
            // Two exit codes share this status, so the message carries the code to tell them
            // apart.
            return {ContentOpenStatus::NoApplication, fmt::format("No application opened {} ({} exited with {})",
                                                                  path.string(), DesktopOpener::Program, exit.Code)};
        default:
            return {ContentOpenStatus::Failed, fmt::format("{} exited with {} while opening {}", DesktopOpener::Program,
                                                           exit.Code, path.string())};
    }
}

// The finished hand-off of the default Begin.
class EndedHandOff final : public IContentHandOff {
public:
    explicit EndedHandOff(ContentOpenResult result) : _result(std::move(result)) {}
    std::optional<ContentOpenResult> Poll() override { return _result; }

private:
    ContentOpenResult _result;
};

// An xdg-open child still running; given up, it is reaped in the background.
class RunningHandOff final : public IContentHandOff {
public:
    RunningHandOff(pid_t pid, fs::path path) : _pid(pid), _path(std::move(path)) {}
    ~RunningHandOff() override {
        // A stored result means the child's end was already seen; only a child without an outcome
        // is passed on for reaping.
        if (!_result) DesktopOpener::Release(_pid);
    }
    // A copy would hold the same pid, and both destructors could release it.
    RunningHandOff(const RunningHandOff&) = delete;
    RunningHandOff& operator=(const RunningHandOff&) = delete;

    std::optional<ContentOpenResult> Poll() override {
        // Once the child has ended its pid must not be waited for again, so later polls answer
        // from the stored result.
        if (_result) return _result;
        const std::optional<DesktopOpener::Exit> exit = DesktopOpener::TryWait(_pid);
        if (!exit) return std::nullopt;
        _result = FromExit(*exit, _path);
        return _result;
    }

private:
    pid_t _pid;
    fs::path _path;
    std::optional<ContentOpenResult> _result;
};

std::vector<fs::path> ApplicationFolders() {
    std::vector<fs::path> folders;
    const char* home = std::getenv("HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset. With neither variable usable, only the
    // system folders below are searched.
    if (dataHome && *dataHome)
        folders.emplace_back(fs::path(dataHome) / "applications");
    else if (home && *home)
        folders.emplace_back(fs::path(home) / ".local/share/applications");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::istringstream dirs(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty()) folders.emplace_back(fs::path(dir) / "applications");
    return folders;
}

// "Name", "Name[fr]" or "Name[pt_BR]" of the [Desktop Entry] group of `entry`: the most exact
// translation of `language` there is.
std::string ReadEntryName(const fs::path& entry, std::string_view language) {
    std::ifstream in(entry);
    // Drops encoding and modifier, then the country: "pt_BR.UTF-8" gives "pt_BR" here and "pt"
    // below. For "fr" both are "fr", and the exact match takes it.
    const std::string full(language.substr(0, language.find_first_of(".@")));
    const std::string shortName = full.substr(0, full.find('_'));
    std::string plain, exact, near;
    bool inEntry = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Every group header resets the flag, so a Name in another group, such as a desktop
            // action's, is not taken for the application's.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        // A cheap prefix filter that also lets through keys merely starting with "Name"; the full
        // key comparisons below drop those.
        if (!inEntry || line.rfind("Name", 0) != 0) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        std::string value = line.substr(equals + 1);
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        if (key == "Name")
            plain = value;
        else if (!full.empty() && key == "Name[" + full + "]")
            exact = value;
        else if (!shortName.empty() && key == "Name[" + shortName + "]")
            near = value;
    }
    // For "pt_BR" the order is Name[pt_BR], Name[pt], Name. An empty translation counts as absent.
    return !exact.empty() ? exact : !near.empty() ? near : plain;
}

}  // namespace

ContentHandler IContentOpener::FindHandler(const fs::path&, std::string_view) { return {}; }

std::unique_ptr<IContentHandOff> IContentOpener::Begin(const fs::path& path) {
    // Blocks for as long as Open does. An opener whose Open calls Begin must override Begin too,
    // or the two would call each other without end.
    return std::make_unique<EndedHandOff>(Open(path));
}

std::string_view ToString(ContentOpenStatus status) {
    switch (status) {
        case ContentOpenStatus::Opened:
            return "Opened";
        case ContentOpenStatus::FileMissing:
            return "FileMissing";
        case ContentOpenStatus::NoApplication:
            return "NoApplication";
        case ContentOpenStatus::NotSupported:
            return "NotSupported";
        case ContentOpenStatus::Failed:
            return "Failed";
    }
    return "?";
}

ServiceSlot<IContentOpener>& ContentOpener::Slot() {
    static ServiceSlot<IContentOpener> slot(
        []() -> std::shared_ptr<IContentOpener> { return std::make_shared<NoContentOpener>(); });
    return slot;
}

std::string DesktopContentOpener::EntryName(const std::string& desktopId, std::string_view language) {
    // A slash is refused because joining an absolute id to a folder would replace the folder, and
    // "../" would lead out of it.
    if (desktopId.empty() || desktopId.find('/') != std::string::npos) return {};
    for (const fs::path& folder : ApplicationFolders()) {
        std::error_code error;
        fs::path entry = folder / desktopId;
        if (!fs::is_regular_file(entry, error)) {
            // "kde-foo.desktop" may be kept as kde/foo.desktop.
            std::string candidate = desktopId;
            // Swaps one dash at a time and puts it back after a miss: "kde-foo-bar.desktop" tries
            // kde/foo-bar.desktop, then kde-foo/bar.desktop. If nothing matches, candidate equals
            // the id again and the check after the loop moves on to the next folder.
            for (std::size_t dash = candidate.find('-'); dash != std::string::npos;
                 dash = candidate.find('-', dash + 1)) {
                candidate[dash] = '/';
                if (fs::is_regular_file(folder / candidate, error)) break;
                candidate[dash] = '-';
            }
            entry = folder / candidate;
            if (!fs::is_regular_file(entry, error)) continue;
        }
        std::string name = ReadEntryName(entry, language);
        // An entry without a usable Name does not end the search; a later folder may hold one that
        // has it.
        if (!name.empty()) return name;
    }
    return {};
}

ContentHandler DesktopContentOpener::FindHandler(const fs::path& path, std::string_view language) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    ContentHandler handler;
    const std::optional<std::string> type = DesktopOpener::Output(
        {"xdg-mime", "query", "filetype", error ? path.string() : absolute.string()}, QueryTimeout);
    // "application/x-foo; charset=binary" from some desktops' tools.
    if (!type || type->empty() || type->find('/') == std::string::npos) return handler;
    // Parameters and the line end are cut off, since the next query needs the bare type:
    // "application/x-foo; charset=binary" becomes "application/x-foo".
    handler.MimeType = type->substr(0, type->find_first_of("; \n"));
    const std::optional<std::string> desktopId =
        DesktopOpener::Output({"xdg-mime", "query", "default", handler.MimeType}, QueryTimeout);
    if (!desktopId) return handler;  // the tool failed: that says nothing about the type
    // Keeps the first id when several are listed: "a.desktop;b.desktop" gives "a.desktop".
    const std::string id = desktopId->substr(0, desktopId->find_first_of(";\n"));
    // An empty answer from a query that worked means no application is registered. This differs
    // from the Unknown returned above, because None makes Open stop before starting anything.
    if (id.empty()) {
        handler.Status = ContentHandlerStatus::None;
        return handler;
    }
    handler.Status = ContentHandlerStatus::Found;
    handler.DesktopId = id;
    handler.Name = EntryName(id, language);
    // The 8 is the length of ".desktop": "org.example.Game.desktop" is shown as
    // "org.example.Game". An id that is only the suffix stays whole, so the name is never empty.
    if (handler.Name.empty())
        handler.Name = id.size() > 8 && id.ends_with(".desktop") ? id.substr(0, id.size() - 8) : id;
    return handler;
}

std::unique_ptr<IContentHandOff> DesktopContentOpener::Begin(const fs::path& path) {
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error))
        return std::make_unique<EndedHandOff>(
            ContentOpenResult{ContentOpenStatus::FileMissing, fmt::format("No file at \"{}\"", path.string())});
    // The opener would read a relative path beginning with '-' as an option, and one holding a
    // colon as a URL.
    const fs::path absolute = fs::absolute(path, error);
    const DesktopOpener::Started child = DesktopOpener::Start(error ? path.string() : absolute.string());
    if (!child) {
        // ENOENT means the program itself was not found, as the file was checked above; other
        // start errors are reported as Failed with the system's text.
        if (child.Error == ENOENT)
            return std::make_unique<EndedHandOff>(ContentOpenResult{
                ContentOpenStatus::NotSupported, fmt::format("{} is not installed", DesktopOpener::Program)});
        return std::make_unique<EndedHandOff>(ContentOpenResult{
            ContentOpenStatus::Failed,
            fmt::format("{} could not be started: {}", DesktopOpener::Program, SystemErrorText(child.Error))});
    }
    return std::make_unique<RunningHandOff>(child.Pid, path);
}

ContentOpenResult DesktopContentOpener::Open(const fs::path& path) {
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) return *Begin(path)->Poll();
    const ContentHandler handler = FindHandler(path, {});
    // Only a definite None stops here. With Unknown the hand-off goes ahead and the opener's exit
    // code decides.
    if (handler.Status == ContentHandlerStatus::None)
        return {
            ContentOpenStatus::NoApplication,
            fmt::format("No application takes {} files such as {}", handler.MimeType, path.string()),
        };
    std::unique_ptr<IContentHandOff> handOff = Begin(path);
    // Polls about every 5 ms with no time limit, so the call returns only once the opener has
    // ended.
    for (;;) {
        if (std::optional<ContentOpenResult> result = handOff->Poll()) {
            // The name comes from the look-up made before the start, so it stays empty when that
            // look-up answered Unknown.
            if (result->IsOpened()) result->Application = handler.Name;
            return *result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace engine

/*
 * Finds the user's downloads folder and shows a file in the desktop's file manager by running
 * small helper programs. FileManager forwards to whatever implementation its slot holds, with one
 * that does nothing as the default. The desktop implementation runs its helpers through
 * DesktopOpener, takes an empty result as a failed helper, and then falls back: to a folder under
 * HOME, or to opening the file's folder.
 */
#include "engine/platform/FileManager.h"

#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/platform/DesktopOpener.h"
#include "engine/platform/RequestText.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

class NoFileManager final : public IFileManager {
public:
    fs::path DownloadsFolder() override { return {}; }
    ShowItemResult ShowItem(const fs::path&) override {
        return {ShowItemStatus::Failed, "No file manager is installed on this platform."};
    }
};

// The slash is let through as well, so that the separators of a path stay readable to the
// receiver.
bool IsUnreservedUriByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

}  // namespace

// A local static is built on first use and once only, even when several threads ask together.
ServiceSlot<IFileManager>& FileManager::Slot() {
    static ServiceSlot<IFileManager> slot(
        []() -> std::shared_ptr<IFileManager> { return std::make_shared<NoFileManager>(); });
    return slot;
}

std::string DesktopFileManager::FileUri(const fs::path& path) {
    std::string uri = "file://";
    // The bytes must be unsigned to give two hex digits each: a space becomes %20, and a UTF-8 é
    // becomes %C3%A9.
    for (const unsigned char c : path.string()) {
        if (IsUnreservedUriByte(c))
            uri.push_back(static_cast<char>(c));
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri;
}

fs::path DesktopFileManager::DownloadsFolder() {
    // An unset HOME and an empty one are treated alike, as no home folder.
    const char* home = std::getenv("HOME");
    const fs::path homeFolder = home && *home ? fs::path(home) : fs::path();
    const std::optional<std::string> answer = DesktopOpener::Output({"xdg-user-dir", "DOWNLOAD"}, CallTimeout);
    // A relative or empty answer is not used. The trailing separator added below leaves an empty
    // last name, which parent_path() then removes: "/home/a/Load/" is returned as "/home/a/Load".
    if (answer && !answer->empty() && answer->front() == '/') {
        // "/home/a/" and "/home/a" alike: compared with one trailing separator each.
        const fs::path folder = (fs::path(*answer) / "").lexically_normal();
        // An unconfigured folder is answered with the home folder; a download would land among
        // the user's dot files.
        if (homeFolder.empty() || folder != (homeFolder / "").lexically_normal()) return folder.parent_path();
    }
    if (homeFolder.empty()) return {};
    return homeFolder / "Downloads";
}

ShowItemResult DesktopFileManager::ShowItem(const fs::path& path) {
    std::error_code error;
    // The URI and the parent folder both need a full path, so a relative one is resolved against
    // the current directory first.
    const fs::path absolute = fs::absolute(path, error);
    if (path.empty() || error || !fs::exists(absolute, error))
        return {ShowItemStatus::FileMissing, fmt::format("No file at \"{}\"", path.string())};
    // gdbus reads its arguments as GVariant text: the URI holds no quote or space once encoded.
    const std::string items = "['" + FileUri(absolute) + "']";
    // The test is whether Output returned a value, which means exit code 0; the text itself is not
    // looked at and may be empty.
    if (DesktopOpener::Output(
            {"gdbus", "call", "--session", "--dest", "org.freedesktop.FileManager1", "--object-path",
             "/org/freedesktop/FileManager1", "--method", "org.freedesktop.FileManager1.ShowItems", items, ""},
            CallTimeout))
        return {ShowItemStatus::Shown, {}};
    const DesktopOpener::Started child = DesktopOpener::Start(absolute.parent_path().string());
    if (!child)
        return {ShowItemStatus::Failed, fmt::format("No file manager answered, and {} could not be started: {}",
                                                    DesktopOpener::Program, SystemErrorText(child.Error))};
    const std::optional<DesktopOpener::Exit> exit = DesktopOpener::Wait(child.Pid, FolderTimeout);
    // An empty result means the opener was still running at the timeout, as it may when it stays
    // with the window it opened. Wait has then already handed it to Release.
    if (!exit || (!exit->Signalled && exit->Code == DesktopOpener::ExitSuccess))
        return {ShowItemStatus::FolderOpened, {}};
    return {ShowItemStatus::Failed, fmt::format("No file manager answered, and {} exited with {} on {}",
                                                DesktopOpener::Program, exit->Code, absolute.parent_path().string())};
}

}  // namespace engine

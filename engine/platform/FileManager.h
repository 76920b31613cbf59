#pragma once
// The file manager: where the user keeps downloads, and showing a file there. The desktop build
// installs a DesktopFileManager; until one is installed the facade knows no downloads folder and
// shows nothing, so that a test or a run without a desktop never writes into the user's folders
// or starts programs. Tests install a double in the slot.
//
// Sections: outcomes, the interface, the desktop file manager, the facade.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/ServiceSlot.h"

namespace engine {

// ---- Outcomes --------------------------------------------------------------------------------

enum class ShowItemStatus {
    Shown,         // the file manager shows the file's folder with the file selected
    FolderOpened,  // no file manager took the request: the folder was handed to the desktop's opener
    FileMissing,   // nothing at the path; nothing was started
    Failed,        // neither worked (or this platform has no file manager); Message says why
};

struct ShowItemResult {
    ShowItemStatus Status = ShowItemStatus::Failed;
    std::string Message;  // empty unless Failed or FileMissing: a sentence for the log
    bool IsShown() const { return Status == ShowItemStatus::Shown || Status == ShowItemStatus::FolderOpened; }
};

// ---- Interface -------------------------------------------------------------------------------

class IFileManager {
public:
    virtual ~IFileManager() = default;
    // The user's downloads folder (absolute; it may not exist yet); empty when there is none to
    // write to. Any thread; may run a program for a fraction of a second, so the main thread
    // asks on a worker.
    virtual std::filesystem::path DownloadsFolder() = 0;
    // Shows the file at `path` in the file manager. Any thread; blocks for as long as the
    // request takes (at most a few seconds), so the main thread calls it on a worker.
    virtual ShowItemResult ShowItem(const std::filesystem::path& path) = 0;
};

// ---- Desktop file manager --------------------------------------------------------------------

// DownloadsFolder asks "xdg-user-dir DOWNLOAD"; where that is not installed, fails, or answers
// with the home folder itself (the folder is not configured), it is $HOME/Downloads.
//
// ShowItem calls org.freedesktop.FileManager1.ShowItems on the session bus (through "gdbus",
// with the file's URI), which every desktop's file manager offers; when no file manager answers,
// it starts "xdg-open FOLDER" on the file's folder. Both programs are spawned without a shell.
//
//   what happens                                  ShowItemStatus
//   no file at the path                           FileMissing, nothing started
//   the bus call returns                          Shown
//   the call fails, xdg-open ends with 0 or still
//   runs after FolderTimeout                      FolderOpened
//   the call fails and so does xdg-open           Failed "...exited with ..."
class DesktopFileManager final : public IFileManager {
public:
    // How long the bus call and each question to xdg-user-dir may take.
    static constexpr std::chrono::milliseconds CallTimeout{5000};
    // How long the folder's opener is waited for; one still running then counts as opened.
    static constexpr std::chrono::milliseconds FolderTimeout{3000};

    std::filesystem::path DownloadsFolder() override;
    ShowItemResult ShowItem(const std::filesystem::path& path) override;

    // "file:///home/a/My%20file.addon": `path` (absolute) percent-encoded, every byte outside the
    // unreserved characters and "/".
    static std::string FileUri(const std::filesystem::path& path);
};

// ---- Facade ----------------------------------------------------------------------------------

class FileManager {
public:
    static std::filesystem::path DownloadsFolder() { return Manager()->DownloadsFolder(); }
    static ShowItemResult ShowItem(const std::filesystem::path& path) { return Manager()->ShowItem(path); }

    static std::shared_ptr<IFileManager> Manager() { return Slot().Get(); }
    // Installs `manager` (null: the one that knows no folder) and returns the previous one.
    static std::shared_ptr<IFileManager> SetManager(std::shared_ptr<IFileManager> manager) {
        return Slot().Set(std::move(manager));
    }
    static ServiceSlot<IFileManager>& Slot();
};

}  // namespace engine

#pragma once
// The content opener: hands a file to the application the desktop has registered for its type
// (an add-on file to the game that imports it, say). The caller learns which of a few distinct
// outcomes happened from a ContentOpenResult; nothing is thrown. The desktop build installs a
// DesktopContentOpener; tests install an opener in the slot that answers from a script.
//
// Sections: outcomes, the interface, the desktop opener, the facade.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ServiceSlot.h"

namespace engine {

// ---- Outcomes --------------------------------------------------------------------------------

enum class ContentOpenStatus {
    Opened,         // handed to an application
    FileMissing,    // no file at the path; nothing was started
    NoApplication,  // no application is registered for the file's type
    NotSupported,   // this platform has no way to hand files on (no desktop opener at all)
    Failed,         // anything else; Message says what
};

std::string_view ToString(ContentOpenStatus status);

struct ContentOpenResult {
    ContentOpenStatus Status = ContentOpenStatus::Opened;
    std::string Message;  // empty when opened; otherwise a sentence for the log
    bool IsOpened() const { return Status == ContentOpenStatus::Opened; }
};

// ---- Interface -------------------------------------------------------------------------------

class IContentOpener {
public:
    virtual ~IContentOpener() = default;
    // Hands the file at `path` (absolute) to its application. Main thread; may block briefly.
    virtual ContentOpenResult Open(const std::filesystem::path& path) = 0;
};

// ---- Desktop opener --------------------------------------------------------------------------

// Starts "xdg-open PATH" (DesktopOpener.h) for an existing regular file and waits at most
// ExitWait for its exit status. The opener may not return while the application it started
// runs (it does so when it starts the application itself rather than through a launcher), so
// a child still running after the wait counts as opened: had it failed to find or start an
// application, it would have exited at once. That child is reaped in the background.
//
//   start or exit                             ContentOpenStatus
//   no file (or not a regular file)           FileMissing, not started
//   the program is not on PATH                NotSupported
//   the program could not be started          Failed "...: <system text>"
//   exit 0, or still running after the wait   Opened
//   exit 2 (file not found)                   FileMissing
//   exit 3 (no helper for the type),
//   exit 4 (the action failed)                NoApplication: the launchers the opener relies
//                                             on report a type without an application so
//   exit 1, any other code, a signal          Failed "... exited with ..."
class DesktopContentOpener final : public IContentOpener {
public:
    static constexpr std::chrono::milliseconds DefaultExitWait{1500};

    explicit DesktopContentOpener(std::chrono::milliseconds exitWait = DefaultExitWait) : _exitWait(exitWait) {}
    std::chrono::milliseconds ExitWait() const { return _exitWait; }

    ContentOpenResult Open(const std::filesystem::path& path) override;

private:
    std::chrono::milliseconds _exitWait;
};

// ---- Facade ----------------------------------------------------------------------------------

class ContentOpener {
public:
    // Hands `path` to the installed opener; until one is installed every call answers
    // NotSupported, so that a run without a desktop never starts programs.
    static ContentOpenResult Open(const std::filesystem::path& path) { return Opener()->Open(path); }

    static std::shared_ptr<IContentOpener> Opener() { return Slot().Get(); }
    // Installs `opener` (null: the one that supports nothing) and returns the previous one (null when none
    // had been installed or used yet).
    static std::shared_ptr<IContentOpener> SetOpener(std::shared_ptr<IContentOpener> opener) {
        return Slot().Set(std::move(opener));
    }
    static ServiceSlot<IContentOpener>& Slot();
};

}  // namespace engine

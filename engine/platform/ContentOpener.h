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
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
    ContentOpenResult() = default;
    ContentOpenResult(ContentOpenStatus status, std::string message, std::string application = {})
        : Status(status), Message(std::move(message)), Application(std::move(application)) {}

    ContentOpenStatus Status = ContentOpenStatus::Opened;
    std::string Message;  // empty when opened; otherwise a sentence for the log
    std::string Application;  // the name of the application it went to; empty when not known
    bool IsOpened() const { return Status == ContentOpenStatus::Opened; }
};

// Which application the desktop would give a file to, asked before the file is handed on.
enum class ContentHandlerStatus {
    Found,    // an application takes the file's type: Name (and DesktopId) say which
    None,     // the desktop knows the type and no application takes it
    Unknown,  // the desktop could not be asked (no tools, no type): the hand-off may still work
};

struct ContentHandler {
    ContentHandlerStatus Status = ContentHandlerStatus::Unknown;
    std::string MimeType;   // the type the desktop sees in the file; empty when Unknown
    std::string DesktopId;  // "org.example.Game.desktop"; empty unless Found
    std::string Name;       // its desktop entry's Name in the language asked for; else the id
};

// A hand-off under way: the opener program has been started and has not ended yet.
class IContentHandOff {
public:
    virtual ~IContentHandOff() = default;
    // The outcome once the opener has ended; empty while it runs. Main thread; never blocks.
    virtual std::optional<ContentOpenResult> Poll() = 0;
};

// ---- Interface -------------------------------------------------------------------------------

class IContentOpener {
public:
    virtual ~IContentOpener() = default;
    // Hands the file at `path` (absolute) to its application and waits until the opener has
    // ended. Any thread; blocks as long as the opener runs (which may be as long as the
    // application it starts), so the main thread uses Begin.
    virtual ContentOpenResult Open(const std::filesystem::path& path) = 0;
    // Asks which application would take the file, starting nothing that shows. `language`
    // ("fr", "pt_BR"; empty: the default) picks the name's translation. Any thread; takes as
    // long as the desktop's lookup (a fraction of a second), so the main thread calls it on a
    // worker. The default answers Unknown.
    virtual ContentHandler FindHandler(const std::filesystem::path& path, std::string_view language);
    // Starts the hand-off of `path` and returns at once; the result tells how it ended. The
    // default runs Open and returns its outcome already ended. Main thread.
    virtual std::unique_ptr<IContentHandOff> Begin(const std::filesystem::path& path);
};

// ---- Desktop opener --------------------------------------------------------------------------

// FindHandler asks the desktop with "xdg-mime query filetype PATH" and "xdg-mime query default
// TYPE" which application takes the file. Begin starts "xdg-open PATH" (DesktopOpener.h) for an
// existing regular file without asking first and polls the child without blocking; a hand-off
// given up before it ends leaves its child to be reaped in the background. Open does both and
// waits, starting nothing when the desktop names no application. The outcome is the opener's
// exit status, however long it runs: an opener that starts the application itself ends only
// with it, and a hand-off is not taken for done before the opener says so.
//
//   look-up or start or exit                  ContentOpenStatus
//   no file (or not a regular file)           FileMissing, not started
//   (Open) the desktop names no application   NoApplication, not started
//   the program is not on PATH                NotSupported
//   the program could not be started          Failed "...: <system text>"
//   exit 0                                    Opened (Open: Application is the entry's Name)
//   exit 2 (file not found)                   FileMissing
//   exit 3 (no helper for the type),
//   exit 4 (the action failed)                NoApplication: the launchers the opener relies
//                                             on report a type without an application so
//   exit 1, any other code, a signal          Failed "... exited with ..."
class DesktopContentOpener final : public IContentOpener {
public:
    // How long each question to xdg-mime may take before the desktop counts as unable to tell.
    static constexpr std::chrono::milliseconds QueryTimeout{5000};

    ContentOpenResult Open(const std::filesystem::path& path) override;
    ContentHandler FindHandler(const std::filesystem::path& path, std::string_view language) override;
    std::unique_ptr<IContentHandOff> Begin(const std::filesystem::path& path) override;

    // The Name of the desktop entry `desktopId` for `language`, looked up where desktops keep
    // them ($XDG_DATA_HOME, then each of $XDG_DATA_DIRS, under applications/; a "-" in the id may
    // stand for a subfolder); empty when no entry is found.
    static std::string EntryName(const std::string& desktopId, std::string_view language);
};

// ---- Facade ----------------------------------------------------------------------------------

class ContentOpener {
public:
    // Hands `path` to the installed opener; until one is installed every call answers
    // NotSupported, so that a run without a desktop never starts programs.
    static ContentOpenResult Open(const std::filesystem::path& path) { return Opener()->Open(path); }
    static ContentHandler FindHandler(const std::filesystem::path& path, std::string_view language = {}) {
        return Opener()->FindHandler(path, language);
    }
    static std::unique_ptr<IContentHandOff> Begin(const std::filesystem::path& path) { return Opener()->Begin(path); }

    static std::shared_ptr<IContentOpener> Opener() { return Slot().Get(); }
    // Installs `opener` (null: the one that supports nothing) and returns the previous one (null when none
    // had been installed or used yet).
    static std::shared_ptr<IContentOpener> SetOpener(std::shared_ptr<IContentOpener> opener) {
        return Slot().Set(std::move(opener));
    }
    static ServiceSlot<IContentOpener>& Slot();
};

}  // namespace engine

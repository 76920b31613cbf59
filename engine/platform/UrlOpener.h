#pragma once
// The URL opener: shows a web page or starts a mail in the desktop's programs. Only http, https
// and mailto URLs are opened; UrlOpener::Open refuses every other one (file:, javascript:,
// relative, empty, or holding control characters) before it reaches any opener, logs a warning
// and returns false. The desktop build installs a DesktopUrlOpener; tests install a
// ScopedUrlOpener, which records the URLs instead of opening them.
//
// Sections: the interface, the desktop opener, the recording opener, the facade.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ServiceSlot.h"

namespace engine {

// ---- Interface -------------------------------------------------------------------------------

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Opens `url`, which UrlOpener::IsAllowed accepted. Returns whether it was handed on.
    virtual bool Open(const std::string& url) = 0;
};

// ---- Desktop opener --------------------------------------------------------------------------

// Starts "xdg-open URL" (DesktopOpener.h) and returns at once: a browser started by it may run
// for hours, so its exit is never awaited; a background thread reaps it. Returns false, with a
// warning, when the program cannot be started (not installed, say). Any thread.
class DesktopUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

// ---- Recording opener ------------------------------------------------------------------------

// Test double: keeps every URL it is asked to open, in order, and answers with Result().
class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;

    std::vector<std::string> Urls() const;
    bool Result() const;  // default true
    void SetResult(bool opened);

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _urls;
    bool _result = true;
};

// ---- Facade ----------------------------------------------------------------------------------

class UrlOpener {
public:
    // Whether `url` may be opened: "http://" or "https://" followed by a host, or "mailto:"
    // followed by something (schemes in any case), and no byte below 0x20 or 0x7F anywhere.
    static bool IsAllowed(std::string_view url);
    // Opens an allowed URL with the installed opener and returns its answer; refuses any other
    // with a warning in the log and returns false.
    static bool Open(const std::string& url);

    // The installed opener; until one is installed, one that opens nothing: it logs the URL and
    // returns false, so that a run without a desktop never starts programs.
    static std::shared_ptr<IUrlOpener> Opener() { return Slot().Get(); }
    // Installs `opener` (null: the one that opens nothing) and returns the previous one.
    static std::shared_ptr<IUrlOpener> SetOpener(std::shared_ptr<IUrlOpener> opener) {
        return Slot().Set(std::move(opener));
    }
    static ServiceSlot<IUrlOpener>& Slot();
};

// Installs a RecordingUrlOpener for its lifetime and restores the previous opener after.
class ScopedUrlOpener : public ScopedService<IUrlOpener, RecordingUrlOpener> {
public:
    ScopedUrlOpener() : ScopedService(UrlOpener::Slot(), std::make_shared<RecordingUrlOpener>()) {}
};

}  // namespace engine

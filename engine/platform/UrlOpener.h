#pragma once
// The URL opener: shows a web page or starts a mail in the desktop's programs. Only http, https
// and mailto URLs are opened; UrlOpener::Open refuses every other one (file:, javascript:,
// relative, empty, or holding control characters) before it reaches any opener, logs a warning
// and returns false. The desktop build installs a DesktopUrlOpener; tests install an opener in
// the slot that records the URLs instead of opening them.
//
// Sections: the interface, the desktop opener, the facade.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ServiceSlot.h"
#include "engine/core/Event.h"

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
// for hours, so the caller never waits for it; a background thread reaps it. When the opener
// fails within AnswerTime (nothing on the desktop takes the URL), that thread logs a warning and
// raises UrlOpener::OnNotOpened with the URL, after Open has returned true. Returns false, with a
// warning, when the program cannot be started (not installed, say). Any thread.
class DesktopUrlOpener final : public IUrlOpener {
public:
    static constexpr std::chrono::milliseconds AnswerTime{5000};
    bool Open(const std::string& url) override;
};

// ---- Facade ----------------------------------------------------------------------------------

class UrlOpener {
public:
    // Whether `url` may be opened: "http://" or "https://" followed by a host, or "mailto:"
    // followed by something (schemes in any case), and no byte below 0x20 or 0x7F anywhere.
    static bool IsAllowed(std::string_view url);
    // Opens an allowed URL with the installed opener and returns its answer; refuses any other
    // with a warning in the log and returns false. A false answer raises OnNotOpened.
    static bool Open(const std::string& url);
    // Raised, on the thread that called Open, each time Open returns false (the URL refused, or
    // nothing could open it), with the URL: the place to tell the user that nothing opened. The
    // desktop opener also raises it later, from a thread of its own, when the program it started
    // reports that nothing took the URL; a listener that shows something posts to its thread.
    static Event<const std::string&>& OnNotOpened();

    // The installed opener; until one is installed, one that opens nothing: it logs the URL and
    // returns false, so that a run without a desktop never starts programs.
    static std::shared_ptr<IUrlOpener> Opener() { return Slot().Get(); }
    // Installs `opener` (null: the one that opens nothing) and returns the previous one (null when none
    // had been installed or used yet).
    static std::shared_ptr<IUrlOpener> SetOpener(std::shared_ptr<IUrlOpener> opener) {
        return Slot().Set(std::move(opener));
    }
    static ServiceSlot<IUrlOpener>& Slot();
};

}  // namespace engine

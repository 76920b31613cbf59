#pragma once
// Clipboard: plain text shared with other programs. While SDL's video subsystem is up (a window
// is open), the desktop's clipboard is used; otherwise an in-process clipboard that headless
// runs and tests can read back. The two are separate: text put on one is not on the other.

#include <string>

namespace engine {

class Clipboard {
public:
    // Puts UTF-8 `text` on the clipboard. Returns false, with a warning in the log, when the
    // desktop's clipboard refused it. Any thread for the in-process clipboard; main thread
    // while the desktop's is used.
    static bool SetText(const std::string& text);
    // The clipboard's text; empty when it holds none.
    static std::string GetText();
    // Whether SetText and GetText currently go to the desktop's clipboard.
    static bool UsesDesktop();
};

}  // namespace engine

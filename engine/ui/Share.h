#pragma once
// Share: the desktop's way of sharing a text -- it goes on the clipboard (Clipboard.h: the
// desktop's while a window is open, the in-process one otherwise, which tests read back) and a
// toast (NativeMessageBox.h) tells the user so, with a confirmation the caller words and
// localizes.

#include <string>

namespace engine {

class Share {
public:
    // Puts `text` on the clipboard, writes "Share" to the log and shows `confirmation` in the
    // toast (no toast when it is empty). Returns false when the clipboard refused the text; the
    // clipboard then logged a warning and no toast is shown. Main thread.
    static bool Text(const std::string& text, const std::string& confirmation);
};

}  // namespace engine

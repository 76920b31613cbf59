#pragma once
// SaveFailureMessage: tells the user that a change to the saved data (a favourite, a rating) was
// not stored. A full disk gets its own text, anything else the general one; the failure is also
// written to the log and reported to the analytics client. The caller then shows what is stored.

#include <exception>

namespace app {

struct SaveFailureMessage {
    // Shows the message for `failure` in the native message box (asynchronously: the text is
    // looked up in the interface's tables first). Main thread.
    static void Show(const std::exception_ptr& failure);
};

}  // namespace app

#pragma once
// NativeMessageBoxWrapper: a short system message over everything (the engine's toast), for the
// results of handing an add-on to the game and for confirmations. The text is already localized;
// it is also written to the log.

#include <string>

namespace app {

struct NativeMessageBoxWrapper {
    static void Show(const std::string& message);
};

}  // namespace app

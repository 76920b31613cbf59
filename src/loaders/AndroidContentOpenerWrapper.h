#pragma once
// AndroidContentOpenerWrapper: the thin bridge from the app to the platform's content opener,
// which hands a file to the application registered for its type. On this platform that is the
// engine's content opener (engine/platform/ContentOpener.h): the desktop's opener in a window,
// nothing at all in headless runs.

#include <string>

#include "engine/platform/ContentOpener.h"

namespace app {

struct AndroidContentOpenerWrapper {
    // Hands the file at `filePath` (the absolute path of the copy in the data folder) on.
    // Main thread; synchronous.
    static engine::ContentOpenResult OpenContent(const std::string& filePath);
};

}  // namespace app

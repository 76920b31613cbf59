#pragma once
// AndroidContentOpenerWrapper: the thin bridge from the app to the platform's content opener,
// which hands a file to the application registered for its type. On this platform that is the
// engine's content opener (engine/platform/ContentOpener.h): the desktop's opener in a window,
// nothing at all in headless runs.

#include <memory>
#include <string>

#include "engine/platform/ContentOpener.h"

namespace app {

struct AndroidContentOpenerWrapper {
    // Hands the file at `filePath` (the absolute path of the copy in the data folder) on.
    // Synchronous: returns when the opener has ended.
    static engine::ContentOpenResult OpenContent(const std::string& filePath);
    // Which application would take the file. Any thread; call it on a worker.
    static engine::ContentHandler FindHandler(const std::string& filePath, const std::string& language);
    // Starts the hand-off and returns at once. Main thread.
    static std::unique_ptr<engine::IContentHandOff> BeginContent(const std::string& filePath);
};

}  // namespace app

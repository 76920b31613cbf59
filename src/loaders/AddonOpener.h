#pragma once
// AddonOpener: hands an add-on's copied file to the target game, which imports it, and says
// what became of it. Only an unexpected failure (Unknown) is reported to the analytics client;
// the caller tells the user what each result means.
//
// OpenAddonAsync is the hand-off the pages use: it asks the desktop first which application
// takes the file (on a worker), refuses with NotInstalled when none does, and otherwise waits
// for the opener's own outcome frame by frame, so the main thread never blocks and a hand-off
// is reported as done only once the opener said so.

#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "loaders/OpenAddonResult.h"

namespace app {

// What became of a hand-off, and to whom it went.
struct AddonHandOff {
    OpenAddonResult Result = OpenAddonResult::Unknown;
    std::string Application;  // the application's name when Success and the desktop named it
};

struct AddonOpener {
    // Main thread; synchronous: blocks until the desktop's opener has ended.
    static OpenAddonResult OpenAddon(const std::string& pathToAddon);
    // Main thread; `language` picks the application name's translation. Cancelling stops the
    // wait (the opener goes on by itself).
    static engine::Task<AddonHandOff> OpenAddonAsync(std::string pathToAddon, std::string language,
                                                     engine::CancellationToken token);
};

}  // namespace app

#pragma once
// AddonOpener: hands an add-on's copied file to the target game, which imports it, and says
// what became of it. Only an unexpected failure (Unknown) is reported to the analytics client;
// the caller tells the user what each result means.

#include <string>

#include "loaders/OpenAddonResult.h"

namespace app {

struct AddonOpener {
    // Main thread; synchronous.
    static OpenAddonResult OpenAddon(const std::string& pathToAddon);
};

}  // namespace app

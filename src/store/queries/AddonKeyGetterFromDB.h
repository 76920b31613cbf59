#pragma once
// AddonKeyGetterFromDB: the packaged-asset key of an add-on's file, for the open-mod page.

#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

class AddonKeyGetterFromDB {
public:
    // Fails with KeyNotFoundException "Данных не оказалось" when the add-on has no file, and as
    // the executer fails.
    engine::Task<std::string> Load(int addonId, engine::CancellationToken token = {});
};

}  // namespace app

#pragma once
// FeaturedAddonsIdGetterFromDB: the add-ons the main menu shows first -- those the catalog update
// in use added, then the newest of the catalog (the highest ids), newest first, each once.

#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

class FeaturedAddonsIdGetterFromDB {
public:
    // Up to `count` ids; fewer when the catalog holds fewer. Fails with OperationCanceled when
    // `token` is cancelled, and as the executer fails.
    engine::Task<std::vector<int>> GetIds(int count, engine::CancellationToken token = {});
};

}  // namespace app

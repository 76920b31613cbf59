#pragma once
// AddonCategoryGetterFromDB: the name id of the category an add-on is listed in, for its page.
// An add-on in several categories is shown in the one with the lowest id.

#include <optional>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

class AddonCategoryGetterFromDB {
public:
    // None when the add-on is in no category. Fails with OperationCanceled when `token` is
    // cancelled, and as the executer fails.
    engine::Task<std::optional<int>> GetCategoryNameId(int addonId, engine::CancellationToken token = {});
};

}  // namespace app

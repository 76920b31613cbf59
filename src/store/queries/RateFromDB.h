#pragma once
// RateFromDB: the user's rate of an add-on, 1..5, at most one per add-on.

#include <optional>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

class RateFromDB {
public:
    // None when the add-on was never rated.
    engine::Task<std::optional<int>> GetRating(int addonId, engine::CancellationToken token = {});
    // Stores `rate`, replacing an earlier one. A rate outside 1..5 fails with the library's
    // constraint error (SqliteException, SQLITE_CONSTRAINT) and keeps the earlier rate.
    engine::Task<> SetRating(int addonId, int rate, engine::CancellationToken token = {});
};

}  // namespace app

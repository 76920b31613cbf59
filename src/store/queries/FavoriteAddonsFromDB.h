#pragma once
// FavoriteAddonsFromDB: whether one add-on is a favourite, and marking or unmarking it. Add-ons
// are named by catalog id; nothing checks that the id exists in the catalog.

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

class FavoriteAddonsFromDB {
public:
    engine::Task<bool> IsAddonFavorite(int addonId, engine::CancellationToken token = {});
    // Fails with the library's constraint error (SqliteException, SQLITE_CONSTRAINT) when the
    // add-on already is a favourite; the table is then unchanged. Add only after
    // IsAddonFavorite said false.
    engine::Task<> AddAddonToFavorite(int addonId, engine::CancellationToken token = {});
    // Removing an add-on that is not a favourite changes nothing and succeeds.
    engine::Task<> DeleteAddonFromFavorite(int addonId, engine::CancellationToken token = {});
};

}  // namespace app

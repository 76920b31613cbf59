#pragma once
// FavoriteAddonsIdGetterFromDB: the favourite add-on ids, five at a time, for the favourites
// list. Like AddonsIdGetterFromDB, each call continues where the previous one ended, in the
// order the database returns the rows; a page shorter than five means the end. The pages reflect
// the favourites as they are when each is read: favourites added or removed between two calls
// shift the rows the offset skips. The object must outlive each call's task.
//
// A favourite whose add-on the open catalog does not hold (a catalog update removed it) stays
// stored but is left out of the pages, and comes back when a catalog holds the add-on again;
// pages are then filled from the rows after it. Without an open catalog nothing is left out.

#include <optional>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "store/commands/UniteCommand.h"

namespace app {

class FavoriteAddonsIdGetterFromDB {
public:
    // Whether there is at least one favourite. Fails with OperationCanceled when `token` is
    // cancelled, and as the executer fails.
    engine::Task<bool> HasAnyFavorites(engine::CancellationToken token = {});
    // The next page. Fails with OperationCanceled when `token` is cancelled before the statement
    // runs or by the time the page has been read (the offset then stays), and as the executer
    // fails.
    engine::Task<std::vector<int>> LoadNextAddonsPageData(engine::CancellationToken token = {});
    // A favourite this object already returned was removed from the table: the next page starts
    // one row earlier, so that the row after the last one read is not skipped.
    void ForgetOneRead() {
        if (_offset > 0) --_offset;
    }

private:
    static constexpr int _countOfLoadPerTime = 5;

    // Some favourite's id; none when there is none.
    engine::Task<std::optional<int>> GetAnyFavorite(engine::CancellationToken token);
    engine::Task<std::vector<int>> GetAddonsIdFromDataBase(engine::CancellationToken token);
    // Those of `ids` that the open catalog holds (all of them when no catalog is open).
    static engine::Task<std::vector<int>> InCatalog(std::vector<int> ids, engine::CancellationToken token);
    UniteCommand SelectAddonsIdLimitOne() const;
    UniteCommand SelectAddonsIdWithOffsetAndLimit() const;

    int _offset = 0;
};

}  // namespace app

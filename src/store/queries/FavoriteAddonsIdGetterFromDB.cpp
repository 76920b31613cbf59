/*
 * Pages through the favourite ids in the saved-data database and tells whether there are any. Both
 * jobs use the same select with a different limit, and the page adds an offset. That offset is the
 * state between pages, and it moves after a page has been read in full, so page calls must follow
 * one another: two overlapping ones would start at the same row.
 */
#include "store/queries/FavoriteAddonsIdGetterFromDB.h"

#include "store/commands/LimitCommand.h"
#include "store/commands/OffsetCommand.h"
#include "store/commands/SelectFavoriteAddonsCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

UniteCommand FavoriteAddonsIdGetterFromDB::SelectAddonsIdLimitOne() const {
    return UniteCommand(SelectFavoriteAddonsCommand(), LimitCommand(1));
}

UniteCommand FavoriteAddonsIdGetterFromDB::SelectAddonsIdWithOffsetAndLimit() const {
    return UniteCommand(SelectFavoriteAddonsCommand(), LimitCommand(_countOfLoadPerTime), OffsetCommand(_offset));
}

engine::Task<std::optional<int>> FavoriteAddonsIdGetterFromDB::GetAnyFavorite(engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::SavedData();
    UniteCommand command = SelectAddonsIdLimitOne();
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    std::optional<int> id;
    if (reader.Read()) id = reader.GetInt32(0);
    co_return id;
}

engine::Task<bool> FavoriteAddonsIdGetterFromDB::HasAnyFavorites(engine::CancellationToken token) {
    std::optional<int> any = co_await GetAnyFavorite(token);
    // Cancellation can also arrive once the row has been read; this check then drops the answer.
    token.ThrowIfCancellationRequested();
    co_return any.has_value();
}

engine::Task<std::vector<int>> FavoriteAddonsIdGetterFromDB::GetAddonsIdFromDataBase(engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::SavedData();
    UniteCommand command = SelectAddonsIdWithOffsetAndLimit();
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    std::vector<int> ids;
    ids.reserve(_countOfLoadPerTime);
    while (reader.Read()) ids.push_back(reader.GetInt32(0));
    co_return ids;
}

engine::Task<std::vector<int>> FavoriteAddonsIdGetterFromDB::LoadNextAddonsPageData(engine::CancellationToken token) {
    std::vector<int> ids = co_await GetAddonsIdFromDataBase(token);
    token.ThrowIfCancellationRequested();
    // Advances by the rows received, not by the page size: 7 favourites give 5, then 2, and leave
    // the offset at 7. Standing after the cancellation check, it lets a dropped page be read
    // again.
    _offset += static_cast<int>(ids.size());
    co_return ids;
}

}  // namespace app

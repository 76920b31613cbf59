/*
 * Pages through favourite ids in the saved data and drops those the open catalog does not hold.
 * The two databases are reached through separate executers, so the filter is a second statement,
 * not a join. A page load alternates between reading a batch of stored rows at _offset and asking
 * the catalog about them, until the page is full or the rows run out.
 */
#include "store/queries/FavoriteAddonsIdGetterFromDB.h"

#include <set>
#include <string>

#include "store/DataBaseExecuters.h"
#include "store/TableNames.h"
#include "store/commands/LimitCommand.h"
#include "store/commands/OffsetCommand.h"
#include "store/commands/SelectFavoriteAddonsCommand.h"
#include "store/commands/StringCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

UniteCommand FavoriteAddonsIdGetterFromDB::SelectAddonsIdLimitOne() const {
    return UniteCommand(SelectFavoriteAddonsCommand(), LimitCommand(1));
}

// The offset is taken from _offset at the moment of the call, so the statement must be built anew
// for each batch.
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
    token.ThrowIfCancellationRequested();
    // Most of the cost is saved here when nothing is stored: the catalog is not asked at all.
    if (!any) co_return false;
    // The first one may be of an add-on the catalog no longer holds: the first page tells.
    FavoriteAddonsIdGetterFromDB first;
    // A separate object starts at offset 0 and leaves this one's paging where it is. Its load
    // reads on past batches the catalog holds nothing of, so an empty page means no stored
    // favourite is held.
    std::vector<int> page = co_await first.LoadNextAddonsPageData(token);
    co_return !page.empty();
}

engine::Task<std::vector<int>> FavoriteAddonsIdGetterFromDB::InCatalog(std::vector<int> ids,
                                                                       engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> catalog = DataBaseExecuters::Instance().ObjectsListCommandExecuter();
    if (!catalog || ids.empty()) co_return ids;
    std::string list;
    // The ids are integers, so they can go into the statement text without quoting; 4, 9 and 2
    // become "4,9,2".
    for (int id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
    const StringCommand command("SELECT " + std::string(Addons::Id) + " FROM " + Addons::TableName + " WHERE " +
                                Addons::Id + " IN (" + list + ")");
    DataReader reader = co_await catalog->ExecuteReader(command, CommandBehavior::Default, token);
    // The statement has no ORDER BY, so its rows may come in another order than the ids. They are
    // only collected here, and the loop below filters the original list, because
    // LoadNextAddonsPageData relies on both lists having the same order.
    std::set<int> held;
    while (reader.Read()) held.insert(reader.GetInt32(0));
    std::vector<int> present;
    for (int id : ids)
        if (held.contains(id)) present.push_back(id);
    co_return present;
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
    std::vector<int> page;
    for (;;) {
        std::vector<int> ids = co_await GetAddonsIdFromDataBase(token);
        token.ThrowIfCancellationRequested();
        std::vector<int> present = co_await InCatalog(ids, token);
        token.ThrowIfCancellationRequested();
        // The offset counts stored rows, so a page that fills up midway continues after its last.
        size_t next = 0;
        // Walks both lists in step. If the stored rows are 3, 8, 5, 9, 4 and the catalog holds 3,
        // 5, 4, the page gets three ids and the offset grows by 5. If the next batch is 7, 1, 6,
        // 2, 10, all held, the page is full at 1, the offset has grown by 2 more, and the next
        // call begins at 6.
        for (int id : ids) {
            ++_offset;
            if (next < present.size() && present[next] == id) {
                page.push_back(present[next++]);
                if (page.size() == static_cast<size_t>(_countOfLoadPerTime)) co_return page;
            }
        }
        // The end is judged by the stored rows read, not by the page: a full batch may add nothing
        // to the page and still have rows after it.
        if (ids.size() < static_cast<size_t>(_countOfLoadPerTime)) co_return page;
    }
}

}  // namespace app

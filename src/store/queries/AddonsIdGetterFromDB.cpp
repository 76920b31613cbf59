/*
 * Loads add-on ids page by page: each call selects from the stored offset, then moves it on by
 * what it got.
 */
#include "store/queries/AddonsIdGetterFromDB.h"

#include "store/commands/LimitCommand.h"
#include "store/commands/OffsetCommand.h"
#include "store/commands/SelectAddonsIdCommand.h"
#include "store/commands/UniteCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<std::vector<int>> AddonsIdGetterFromDB::LoadNextAddonsPageData(engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::Catalog();
    UniteCommand command{SelectAddonsIdCommand(_categoryId), LimitCommand(_countOfLoadPerTime), OffsetCommand(_offset)};
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    std::vector<int> ids;
    ids.reserve(_countOfLoadPerTime);
    while (reader.Read()) ids.push_back(reader.GetInt32(0));
    reader.Dispose();
    token.ThrowIfCancellationRequested();
    // Moves by the rows received, after the cancellation check, so a cancelled or failed call
    // leaves the same page to be read again; with offset 10 and 3 rows it becomes 13.
    _offset += static_cast<int>(ids.size());
    co_return ids;
}

}  // namespace app

/*
 * Reads a whole list of category ids in one query: the command built from the optional parent goes
 * to the catalog executer, and column 0 of the rows becomes the result.
 */
#include "store/queries/CategoriesIdGetterFromDB.h"

#include "store/commands/SelectCategoriesIdCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<std::vector<int>> CategoriesIdGetterFromDB::GetCategoriesId(engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::Catalog();
    SelectCategoriesIdCommand command(_parentCategory);
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    std::vector<int> ids;
    while (reader.Read()) ids.push_back(reader.GetInt32(0));
    co_return ids;
}

}  // namespace app

/*
 * Finds an add-on's category name id with a single joined select on the catalog database, then
 * reads at most one row and returns its value or none.
 */
#include "store/queries/AddonCategoryGetterFromDB.h"

#include <string>

#include "store/TableNames.h"
#include "store/commands/StringCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<std::optional<int>> AddonCategoryGetterFromDB::GetCategoryNameId(int addonId,
                                                                              engine::CancellationToken token) {
    // Held until the row is read, because the reader's statement belongs to this executer's
    // connection.
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::Catalog();
    const std::string c = Categories::TableName, ac = AddonsCategories::TableName;
    // For an add-on linked to categories 3 and 8, the ordering and the limit leave only category
    // 3.
    const StringCommand command("SELECT " + c + "." + Categories::CategoryNameLocalizationId + " FROM " + ac +
                                " JOIN " + c + " ON " + c + "." + Categories::Id + " = " + ac + "." +
                                AddonsCategories::CategoryId + " WHERE " + ac + "." + AddonsCategories::AddonId +
                                " = " + std::to_string(addonId) + " ORDER BY " + c + "." + Categories::Id + " LIMIT 1");
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    std::optional<int> id;
    // A NULL name id gives none, just as a missing row does.
    if (reader.Read() && !reader.IsDBNull(0)) id = reader.GetInt32(0);
    token.ThrowIfCancellationRequested();
    co_return id;
}

}  // namespace app

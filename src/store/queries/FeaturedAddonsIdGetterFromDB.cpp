#include "store/queries/FeaturedAddonsIdGetterFromDB.h"

#include <algorithm>
#include <string>

#include "store/CatalogUpdate.h"
#include "store/TableNames.h"
#include "store/commands/StringCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<std::vector<int>> FeaturedAddonsIdGetterFromDB::GetIds(int count, engine::CancellationToken token) {
    std::vector<int> ids;
    if (count <= 0) co_return ids;
    // The update's new add-ons are known in memory; the newest ones of the catalog fill the rest
    // (asked for `count` of them, so that none is missing after the duplicates are dropped).
    if (const std::shared_ptr<CatalogUpdate> update = CatalogUpdate::Current())
        for (auto id = update->NewAddons().rbegin(); id != update->NewAddons().rend(); ++id)
            if (static_cast<int>(ids.size()) < count) ids.push_back(static_cast<int>(*id));
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::Catalog();
    const StringCommand command("SELECT " + std::string(Addons::Id) + " FROM " + Addons::TableName + " ORDER BY " +
                                Addons::Id + " DESC LIMIT " + std::to_string(count));
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    while (reader.Read() && static_cast<int>(ids.size()) < count) {
        const int id = reader.GetInt32(0);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    token.ThrowIfCancellationRequested();
    co_return ids;
}

}  // namespace app

/*
 * Reads and changes the favourite state of one add-on in the saved-data database, with one
 * statement per call. The methods share no state, so a check and a later insert are two separate
 * statements.
 */
#include "store/queries/FavoriteAddonsFromDB.h"

#include "store/commands/DeleteFavoriteAddonsCommand.h"
#include "store/commands/InsertFavoriteAddonsCommand.h"
#include "store/commands/SelectFavoriteAddonCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<bool> FavoriteAddonsFromDB::IsAddonFavorite(int addonId, engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::SavedData();
    SelectFavoriteAddonCommand command(addonId);
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    // Being a favourite means having a row. Its values are not read, and an empty result is a
    // plain false, not an error.
    co_return reader.Read();
}

engine::Task<> FavoriteAddonsFromDB::AddAddonToFavorite(int addonId, engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::SavedData();
    InsertFavoriteAddonsCommand command(addonId);
    co_await executer->ExecuteNonQuery(command, token);
}

engine::Task<> FavoriteAddonsFromDB::DeleteAddonFromFavorite(int addonId, engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::SavedData();
    DeleteFavoriteAddonsCommand command(addonId);
    co_await executer->ExecuteNonQuery(command, token);
}

}  // namespace app

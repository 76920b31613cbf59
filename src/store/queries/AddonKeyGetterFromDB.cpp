/*
 * Runs the file lookup on the catalog database and returns the first row's key.
 */
#include "store/queries/AddonKeyGetterFromDB.h"

#include "store/commands/SelectAddonFilesCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<std::string> AddonKeyGetterFromDB::Load(int addonId, engine::CancellationToken token) {
    // Declared before the reader, so this reference is released after the reader is destroyed.
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::Catalog();
    SelectAddonFilesCommand command(addonId);
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    QuerySupport::ReadFirstRow(reader);
    co_return reader.GetString(0);
}

}  // namespace app

/*
 * Fills one add-on's card record from the first row of a catalog query. Unlike the category card,
 * it reads both columns without a NULL test, so a NULL in either fails the load instead of giving
 * a half-filled record.
 */
#include "store/queries/PreviewAddonDataGetterFromDB.h"

#include "store/commands/SelectAddonsPreviewDataCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<AddonPreviewData> PreviewAddonDataGetterFromDB::GetPreviewData(int addonId,
                                                                            engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::Catalog();
    SelectAddonsPreviewDataCommand command(addonId);
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    QuerySupport::ReadFirstRow(reader);
    AddonPreviewData data;
    data.AddonNameLocalizationId = reader.GetInt32(0);
    data.PreviewImageKey = reader.GetString(1);
    co_return data;
}

}  // namespace app

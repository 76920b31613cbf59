/*
 * Fetches one catalog text by localization id and locale code, as column 0 of the first row. A
 * missing row fails in ReadFirstRow, a NULL text in GetString.
 */
#include "store/queries/LocalizationDataGetterFromDB.h"

#include "store/commands/SelectLocalizationCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<std::string> LocalizationDataGetterFromDB::Load(int localizationId, engine::Locale locale,
                                                             engine::CancellationToken token) {
    SelectLocalizationCommand command(localizationId, locale.Code());
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::Catalog();
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    QuerySupport::ReadFirstRow(reader);
    co_return reader.GetString(0);
}

}  // namespace app

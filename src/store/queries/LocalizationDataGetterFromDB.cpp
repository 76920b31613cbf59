#include "store/queries/LocalizationDataGetterFromDB.h"

#include "store/commands/SelectLocalizationCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<std::string> LocalizationDataGetterFromDB::Load(int localizationId, const engine::Locale& locale,
                                                             engine::CancellationToken token) {
    // Everything that reads `locale` runs before the first suspension: the caller's object may
    // be gone after it.
    SelectLocalizationCommand command(localizationId, locale.Code());
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::Catalog();
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    QuerySupport::ReadFirstRow(reader);
    co_return reader.GetString(0);
}

}  // namespace app

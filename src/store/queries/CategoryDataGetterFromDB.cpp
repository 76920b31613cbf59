/*
 * Builds one category's card record from the first row of a catalog query, taking columns by
 * position: 0 is the name id, 1 the preview key.
 */
#include "store/queries/CategoryDataGetterFromDB.h"

#include "store/commands/SelectCategoriesDataCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<CategoryData> CategoryDataGetterFromDB::GetCategoryData(int categoryId, engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::Catalog();
    SelectCategoriesDataCommand command(categoryId);
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    QuerySupport::ReadFirstRow(reader);
    CategoryData data;
    data.CategoryNameLocalizationId = reader.GetInt32(0);
    // The NULL test comes first because reading NULL as text throws.
    if (!reader.IsDBNull(1)) data.PreviewImageKey = reader.GetString(1);
    co_return data;
}

}  // namespace app

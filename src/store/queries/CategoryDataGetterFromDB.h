#pragma once
// CategoryDataGetterFromDB: the name id and preview image key of one category, for its card.

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "store/queries/CatalogRecords.h"

namespace app {

class CategoryDataGetterFromDB {
public:
    // A NULL preview key gives none. Fails with KeyNotFoundException "Данных не оказалось" when
    // the category does not exist, and as the executer fails.
    engine::Task<CategoryData> GetCategoryData(int categoryId, engine::CancellationToken token = {});
};

}  // namespace app

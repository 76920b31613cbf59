#pragma once
// CategoriesIdGetterFromDB: the ids of the child categories of one category, or of every
// category of the catalog (top-level and nested alike), all at once, in row order.

#include <optional>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

class CategoriesIdGetterFromDB {
public:
    explicit CategoriesIdGetterFromDB(std::optional<int> parentCategory = std::nullopt)
        : _parentCategory(parentCategory) {}

    // An empty list when there are none; fails as the executer fails.
    engine::Task<std::vector<int>> GetCategoriesId(engine::CancellationToken token = {});

private:
    std::optional<int> _parentCategory;  // none: every category
};

}  // namespace app

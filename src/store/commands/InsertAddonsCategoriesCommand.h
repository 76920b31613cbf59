#pragma once
// Links one add-on to its categories, one row per category, all in one statement.

#include <utility>
#include <vector>

#include "store/ICommand.h"

namespace app {

struct InsertAddonsCategoriesCommand final : ICommand {
    InsertAddonsCategoriesCommand() = default;
    InsertAddonsCategoriesCommand(int addonId, std::vector<int> categories)
        : AddonId(addonId), Categories(std::move(categories)) {}

    // INSERT INTO addons_categories(addon_id, category_id)VALUES(1, 2),(1, 3) -- no space before
    // VALUES. Without any category the text ends at VALUES, which the library rejects as a
    // syntax error.
    std::string Command() const override;

    int AddonId = 0;
    std::vector<int> Categories;  // category ids, at least one
};

}  // namespace app

/*
 * Builds a multi-row INSERT whose tuples share one add-on id.
 */
#include "store/commands/InsertAddonsCategoriesCommand.h"

namespace app {

std::string InsertAddonsCategoriesCommand::Command() const {
    std::string rows;
    const std::string addonId = std::to_string(AddonId);
    for (int category : Categories) rows += "(" + addonId + ", " + std::to_string(category) + "),";
    // Drops the last tuple's comma; pop_back on an empty string is undefined behaviour.
    if (!rows.empty()) rows.pop_back();
    return "INSERT INTO addons_categories(addon_id, category_id)VALUES" + rows;
}

}  // namespace app

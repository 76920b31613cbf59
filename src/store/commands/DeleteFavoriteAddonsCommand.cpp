/*
 * Builds the DELETE's text from the add-on id held when it is called.
 */
#include "store/commands/DeleteFavoriteAddonsCommand.h"

#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

std::string DeleteFavoriteAddonsCommand::Command() const {
    // The table name is spelled out here, so changing FavoriteAddons::TableName does not reach it.
    return "DELETE FROM favorite_addons " + SqlText::WhereEquals(FavoriteAddons::AddonId, AddonId);
}

}  // namespace app

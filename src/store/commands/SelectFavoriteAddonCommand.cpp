/*
 * Formats an existence check; the row repeats the id asked for and adds nothing else.
 */
#include "store/commands/SelectFavoriteAddonCommand.h"

#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

std::string SelectFavoriteAddonCommand::Command() const {
    return "SELECT addon_id FROM favorite_addons " + SqlText::WhereEquals(FavoriteAddons::AddonId, AddonId);
}

}  // namespace app

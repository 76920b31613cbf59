/*
 * Formats an INSERT that names just the add-on id column.
 */
#include "store/commands/InsertFavoriteAddonsCommand.h"

namespace app {

std::string InsertFavoriteAddonsCommand::Command() const {
    return "INSERT INTO favorite_addons(addon_id) VALUES(" + std::to_string(AddonId) + ")";
}

}  // namespace app

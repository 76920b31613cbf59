/*
 * Formats a lookup by id; callers read by position: name id 0, description id 1, versions 2.
 */
#include "store/commands/SelectAddonTextCommand.h"

#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

std::string SelectAddonTextCommand::Command() const {
    return "SELECT addon_name_localization_id, descrtiption_localization_id, versions FROM addons " +
           SqlText::WhereEquals(Addons::Id, AddonId);
}

}  // namespace app

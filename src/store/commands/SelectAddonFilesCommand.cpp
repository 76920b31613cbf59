/*
 * Formats a lookup by add-on id; there is no LIMIT, so several files give several rows.
 */
#include "store/commands/SelectAddonFilesCommand.h"

#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

std::string SelectAddonFilesCommand::Command() const {
    return "SELECT addon_key FROM addon_files " + SqlText::WhereEquals(AddonFiles::AddonId, AddonId);
}

}  // namespace app

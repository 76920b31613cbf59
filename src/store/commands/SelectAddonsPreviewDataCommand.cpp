/*
 * Formats a lookup by id whose result has the name id at 0 and the image key at 1.
 */
#include "store/commands/SelectAddonsPreviewDataCommand.h"

#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

std::string SelectAddonsPreviewDataCommand::Command() const {
    return "SELECT addon_name_localization_id, preview_image_key FROM addons " +
           SqlText::WhereEquals(Addons::Id, AddonId);
}

}  // namespace app

/*
 * Formats a filtered select; with one column, readers take the key from index 0.
 */
#include "store/commands/SelectAddonImages.h"

#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

std::string SelectAddonImages::Command() const {
    return "SELECT image_key FROM addon_images " + SqlText::WhereEquals(AddonImages::AddonId, AddonId);
}

}  // namespace app

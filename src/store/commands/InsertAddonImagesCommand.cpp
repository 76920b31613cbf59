/*
 * Builds a multi-row INSERT by appending one parenthesised tuple per image key.
 */
#include "store/commands/InsertAddonImagesCommand.h"

#include "store/commands/SqlText.h"

namespace app {

std::string InsertAddonImagesCommand::Command() const {
    std::string text = "INSERT INTO addon_images(image_key, addon_id) VALUES";
    const std::string addonId = std::to_string(AddonId);
    for (size_t index = 0; index < ImageKeys.size(); ++index) {
        // The comma goes before each tuple but the first, so the list never ends in one.
        if (index > 0) text += ',';
        text += '(';
        text += SqlText::Literal(ImageKeys[index]);
        text += ", ";
        text += addonId;
        text += ')';
    }
    return text;
}

}  // namespace app

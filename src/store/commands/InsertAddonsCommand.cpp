/*
 * Formats one add-on row as an INSERT, turning absent optionals into NULL.
 */
#include "store/commands/InsertAddonsCommand.h"

#include "store/commands/SqlText.h"

namespace app {

std::string InsertAddonsCommand::Command() const {
    // Values are matched to columns by position, so both lists must change together.
    return "INSERT INTO addons(addon_name_localization_id, preview_image_key, descrtiption_localization_id, versions) "
           "VALUES(" +
           SqlText::IntegerLiteral(AddonNameLocalizationId) + ", " + SqlText::LiteralOrNull(PreviewImageKey) + ", " +
           SqlText::IntegerLiteral(DescrtiptionLocalizationId) + ", " + SqlText::LiteralOrNull(Versions) + ")";
}

}  // namespace app

/*
 * Builds the INSERT as finished text, both values written in as literals.
 */
#include "store/commands/InsertAddonFilesCommand.h"

#include "store/commands/SqlText.h"

namespace app {

std::string InsertAddonFilesCommand::Command() const {
    // The values must keep the column list's order: id, then key.
    return "INSERT INTO addon_files(addon_id, addon_key) VALUES(" + SqlText::IntegerLiteral(AddonId) + ", " +
           SqlText::Literal(AddonKey) + ")";
}

}  // namespace app

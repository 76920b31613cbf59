/*
 * Formats a lookup of the rate by add-on id, read as column 0.
 */
#include "store/commands/SelectRatingCommand.h"

#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

std::string SelectRatingCommand::Command() const {
    return "SELECT rate FROM rating " + SqlText::WhereEquals(Rating::AddonId, AddonId);
}

}  // namespace app

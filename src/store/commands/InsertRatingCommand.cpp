/*
 * Formats an upsert: OR REPLACE deletes a conflicting row before inserting the new one.
 */
#include "store/commands/InsertRatingCommand.h"

namespace app {

std::string InsertRatingCommand::Command() const {
    return "INSERT OR REPLACE INTO rating(addon_id, rate) VALUES(" + std::to_string(AddonId) + ", " +
           std::to_string(Rate) + ")";
}

}  // namespace app

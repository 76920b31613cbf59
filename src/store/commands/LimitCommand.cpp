/*
 * Formats the clause; SQLite reads a negative limit as no limit.
 */
#include "store/commands/LimitCommand.h"

namespace app {

std::string LimitCommand::Command() const { return "LIMIT " + std::to_string(Limit); }

}  // namespace app

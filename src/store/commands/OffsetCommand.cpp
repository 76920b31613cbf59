/*
 * Formats the clause; SQLite accepts OFFSET only after a LIMIT.
 */
#include "store/commands/OffsetCommand.h"

namespace app {

std::string OffsetCommand::Command() const { return "OFFSET " + std::to_string(Offset); }

}  // namespace app

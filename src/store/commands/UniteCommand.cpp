/*
 * Concatenates the pieces in list order; the spaces keep neighbouring clauses apart.
 */
#include "store/commands/UniteCommand.h"

namespace app {

std::string UniteCommand::Command() const {
    std::string text;
    for (const auto& command : Commands) {
        text += command->Command();
        text += ' ';
    }
    return text;
}

}  // namespace app

/*
 * Concatenates the texts in list order; an empty list gives an empty string.
 */
#include "store/commands/SeveralCommand.h"

namespace app {

std::string SeveralCommand::Command() const {
    std::string text;
    for (const auto& command : Commands) {
        text += command->Command();
        text += ';';
    }
    return text;
}

}  // namespace app

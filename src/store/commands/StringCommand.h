#pragma once
// A statement given as ready-made text, run as it is.

#include <string>
#include <utility>

#include "store/ICommand.h"

namespace app {

struct StringCommand final : ICommand {
    StringCommand() = default;
    explicit StringCommand(std::string commandText) : CommandText(std::move(commandText)) {}

    std::string Command() const override { return CommandText; }

    std::string CommandText;
};

}  // namespace app

#pragma once
// Selects an add-on's name id, description id and versions text.

#include "store/ICommand.h"

namespace app {

struct SelectAddonTextCommand final : ICommand {
    SelectAddonTextCommand() = default;
    explicit SelectAddonTextCommand(int addonId) : AddonId(addonId) {}

    std::string Command() const override;

    int AddonId = 0;
};

}  // namespace app

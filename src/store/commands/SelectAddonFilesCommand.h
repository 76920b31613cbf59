#pragma once
// Selects the key of an add-on's file.

#include "store/ICommand.h"

namespace app {

struct SelectAddonFilesCommand final : ICommand {
    SelectAddonFilesCommand() = default;
    explicit SelectAddonFilesCommand(int addonId) : AddonId(addonId) {}

    std::string Command() const override;

    int AddonId = 0;
};

}  // namespace app

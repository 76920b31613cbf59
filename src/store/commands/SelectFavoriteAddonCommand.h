#pragma once
// Selects the favourite row of one add-on; a row means the add-on is a favourite.

#include "store/ICommand.h"

namespace app {

struct SelectFavoriteAddonCommand final : ICommand {
    SelectFavoriteAddonCommand() = default;
    explicit SelectFavoriteAddonCommand(int addonId) : AddonId(addonId) {}

    std::string Command() const override;

    int AddonId = 0;
};

}  // namespace app

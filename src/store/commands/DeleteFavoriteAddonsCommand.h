#pragma once
// Removes an add-on from the favourites; nothing happens when it is not one.

#include "store/ICommand.h"

namespace app {

struct DeleteFavoriteAddonsCommand final : ICommand {
    DeleteFavoriteAddonsCommand() = default;
    explicit DeleteFavoriteAddonsCommand(int addonId) : AddonId(addonId) {}

    std::string Command() const override;

    int AddonId = 0;
};

}  // namespace app

#pragma once
// Marks an add-on as a favourite. A second row for the same add-on violates the table's
// uniqueness and fails.

#include "store/ICommand.h"

namespace app {

struct InsertFavoriteAddonsCommand final : ICommand {
    InsertFavoriteAddonsCommand() = default;
    explicit InsertFavoriteAddonsCommand(int addonId) : AddonId(addonId) {}

    std::string Command() const override;

    int AddonId = 0;
};

}  // namespace app

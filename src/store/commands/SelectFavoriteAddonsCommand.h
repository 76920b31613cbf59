#pragma once
// Selects the ids of every favourite add-on, in the order the database returns them.

#include "store/ICommand.h"

namespace app {

struct SelectFavoriteAddonsCommand final : ICommand {
    std::string Command() const override { return "SELECT addon_id FROM favorite_addons"; }
};

}  // namespace app

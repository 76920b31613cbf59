#pragma once
// Creates the saved-data table of favourites: one row per favourite add-on id.

#include "store/ICommand.h"

namespace app {

struct CreateFavoriteAddonsCommand final : ICommand {
    std::string Command() const override {
        return "CREATE TABLE IF NOT EXISTS favorite_addons(addon_id INTEGER NOT NULL,UNIQUE(addon_id))";
    }
};

}  // namespace app

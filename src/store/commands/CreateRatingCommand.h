#pragma once
// Creates the saved-data table of ratings: at most one rate, 1 to 5, per add-on id.

#include "store/ICommand.h"

namespace app {

struct CreateRatingCommand final : ICommand {
    std::string Command() const override {
        return "CREATE TABLE IF NOT EXISTS rating(addon_id INTEGER NOT NULL,"
               "rate INTEGER NOT NULL CHECK(rate > 0 AND rate <= 5),UNIQUE(addon_id))";
    }
};

}  // namespace app

#pragma once
// Creates the seeds table of the catalog; the app itself never reads it.

#include "store/ICommand.h"

namespace app {

struct CreateSeedsCommand final : ICommand {
    std::string Command() const override {
        return "CREATE TABLE IF NOT EXISTS seeds(addon_id INTEGER NOT NULL,seed TEXT NOT NULL,"
               "UNIQUE(addon_id),FOREIGN KEY (addon_id)REFERENCES addons (id))";
    }
};

}  // namespace app

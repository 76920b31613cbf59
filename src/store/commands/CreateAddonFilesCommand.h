#pragma once
// Creates the table of each add-on's one file key (a packaged-asset key).

#include "store/ICommand.h"

namespace app {

struct CreateAddonFilesCommand final : ICommand {
    std::string Command() const override {
        return "CREATE TABLE IF NOT EXISTS addon_files(addon_id INTEGER NOT NULL,addon_key TEXT NOT NULL,"
               "UNIQUE(addon_id),FOREIGN KEY (addon_id)REFERENCES addons (id))";
    }
};

}  // namespace app

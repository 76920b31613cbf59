#pragma once
// Creates the catalog's add-on table; names and descriptions are ids of localization rows.

#include "store/ICommand.h"

namespace app {

struct CreateAddonsCommand final : ICommand {
    std::string Command() const override {
        return "CREATE TABLE IF NOT EXISTS addons(id INTEGER PRIMARY KEY AUTOINCREMENT,"
               "addon_name_localization_id INTEGER,preview_image_key TEXT,"
               "descrtiption_localization_id INTEGER,versions TEXT,"
               "FOREIGN KEY (addon_name_localization_id)REFERENCES localization (id),"
               "FOREIGN KEY (descrtiption_localization_id)REFERENCES localization (id))";
    }
};

}  // namespace app

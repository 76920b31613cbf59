#pragma once
// Creates the many-to-many links between add-ons and categories.

#include "store/ICommand.h"

namespace app {

struct CreateAddonsCategoriesCommand final : ICommand {
    std::string Command() const override {
        return "CREATE TABLE IF NOT EXISTS addons_categories(addon_id INTEGER NOT NULL,"
               "category_id INTEGER NOT NULL,UNIQUE(addon_id, category_id),"
               "FOREIGN KEY (addon_id)REFERENCES addons (id),"
               "FOREIGN KEY (category_id)REFERENCES categories (id))";
    }
};

}  // namespace app

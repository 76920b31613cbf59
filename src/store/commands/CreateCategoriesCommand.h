#pragma once
// Creates the catalog's category table; parent_category_id makes the categories a tree.

#include "store/ICommand.h"

namespace app {

struct CreateCategoriesCommand final : ICommand {
    std::string Command() const override {
        return "CREATE TABLE IF NOT EXISTS categories(id INTEGER PRIMARY KEY AUTOINCREMENT,"
               "category_name_localization_id INTEGER NOT NULL,preview_image_key TEXT,"
               "parent_category_id INTEGER,"
               "FOREIGN KEY (category_name_localization_id)REFERENCES localization (id),"
               "FOREIGN KEY (parent_category_id)REFERENCES categories (id))";
    }
};

}  // namespace app

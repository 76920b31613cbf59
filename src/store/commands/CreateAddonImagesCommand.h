#pragma once
// Creates the table of an add-on's screenshot keys (packaged-asset keys).

#include "store/ICommand.h"

namespace app {

struct CreateAddonImagesCommand final : ICommand {
    std::string Command() const override {
        return "CREATE TABLE IF NOT EXISTS addon_images(id INTEGER PRIMARY KEY AUTOINCREMENT,"
               "image_key TEXT NOT NULL,addon_id INTEGER NOT NULL,"
               "FOREIGN KEY (addon_id)REFERENCES addons (id))";
    }
};

}  // namespace app

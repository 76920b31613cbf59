#pragma once
// Creates the skin-image table of the catalog; the app itself never reads it.

#include "store/ICommand.h"

namespace app {

struct CreateSkinImagesCommand final : ICommand {
    std::string Command() const override {
        return "CREATE TABLE IF NOT EXISTS skin_images(addon_id INTEGER NOT NULL,"
               "skin_image_key TEXT NOT NULL,UNIQUE(addon_id),FOREIGN KEY (addon_id)REFERENCES addons (id))";
    }
};

}  // namespace app

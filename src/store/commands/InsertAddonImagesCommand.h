#pragma once
// Inserts the screenshot keys of one add-on, one row per key, all in one statement.

#include <string>
#include <utility>
#include <vector>

#include "store/ICommand.h"

namespace app {

struct InsertAddonImagesCommand final : ICommand {
    InsertAddonImagesCommand() = default;
    InsertAddonImagesCommand(std::vector<std::string> imageKeys, int addonId)
        : ImageKeys(std::move(imageKeys)), AddonId(addonId) {}

    // INSERT INTO addon_images(image_key, addon_id) VALUES('a', 5),('b', 5). Without any key the
    // text ends at VALUES, which the library rejects as a syntax error.
    std::string Command() const override;

    std::vector<std::string> ImageKeys;  // packaged-asset keys, at least one
    int AddonId = 0;
};

}  // namespace app

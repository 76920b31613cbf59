#pragma once
// Inserts the key of an add-on's one file; a second file for the same add-on violates the
// table's uniqueness and fails.

#include <string>
#include <utility>

#include "store/ICommand.h"

namespace app {

struct InsertAddonFilesCommand final : ICommand {
    InsertAddonFilesCommand() = default;
    InsertAddonFilesCommand(int addonId, std::string addonKey) : AddonId(addonId), AddonKey(std::move(addonKey)) {}

    // INSERT INTO addon_files(addon_id, addon_key) VALUES('5', 'key'): both as text literals.
    std::string Command() const override;

    int AddonId = 0;
    std::string AddonKey;  // a packaged-asset key
};

}  // namespace app

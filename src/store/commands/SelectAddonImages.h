#pragma once
// Selects the screenshot keys of an add-on, in the order the database returns them.

#include "store/ICommand.h"

namespace app {

struct SelectAddonImages final : ICommand {
    SelectAddonImages() = default;
    explicit SelectAddonImages(int addonId) : AddonId(addonId) {}

    std::string Command() const override;

    int AddonId = 0;
};

}  // namespace app

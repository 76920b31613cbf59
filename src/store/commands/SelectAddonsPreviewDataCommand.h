#pragma once
// Selects an add-on's name id and preview image key.

#include "store/ICommand.h"

namespace app {

struct SelectAddonsPreviewDataCommand final : ICommand {
    SelectAddonsPreviewDataCommand() = default;
    explicit SelectAddonsPreviewDataCommand(int addonId) : AddonId(addonId) {}

    std::string Command() const override;

    int AddonId = 0;
};

}  // namespace app

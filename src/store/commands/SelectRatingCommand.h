#pragma once
// Selects the user's rate of an add-on; no row when it was never rated.

#include "store/ICommand.h"

namespace app {

struct SelectRatingCommand final : ICommand {
    SelectRatingCommand() = default;
    explicit SelectRatingCommand(int addonId) : AddonId(addonId) {}

    std::string Command() const override;

    int AddonId = 0;
};

}  // namespace app

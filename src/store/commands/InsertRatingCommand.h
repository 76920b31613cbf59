#pragma once
// Stores the user's rate of an add-on, replacing an earlier one. A rate outside 1..5 violates
// the table's check and fails, leaving the earlier rate in place.

#include "store/ICommand.h"

namespace app {

struct InsertRatingCommand final : ICommand {
    InsertRatingCommand() = default;
    InsertRatingCommand(int addonId, int rate) : AddonId(addonId), Rate(rate) {}

    std::string Command() const override;

    int AddonId = 0;
    int Rate = 0;  // 1..5
};

}  // namespace app

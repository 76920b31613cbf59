#pragma once
// The limit clause of a composed select: "LIMIT 5".

#include "store/ICommand.h"

namespace app {

struct LimitCommand final : ICommand {
    LimitCommand() = default;
    explicit LimitCommand(int limit) : Limit(limit) {}

    std::string Command() const override;

    int Limit = 0;
};

}  // namespace app

#pragma once
// The offset clause of a composed select: "OFFSET 10".

#include "store/ICommand.h"

namespace app {

struct OffsetCommand final : ICommand {
    OffsetCommand() = default;
    explicit OffsetCommand(int offset) : Offset(offset) {}

    std::string Command() const override;

    int Offset = 0;
};

}  // namespace app

#pragma once
// Selects add-on ids: of the whole catalog, or of one category. There is no ordering clause;
// compose with LimitCommand and OffsetCommand in a UniteCommand to read a page.

#include <optional>

#include "store/ICommand.h"

namespace app {

struct SelectAddonsIdCommand final : ICommand {
    SelectAddonsIdCommand() = default;
    explicit SelectAddonsIdCommand(std::optional<int> categoryId) : CategoryId(categoryId) {}

    std::string Command() const override;

    std::optional<int> CategoryId;  // none: every add-on
};

}  // namespace app

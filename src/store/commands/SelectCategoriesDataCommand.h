#pragma once
// Selects a category's name id and preview image key.

#include "store/ICommand.h"

namespace app {

struct SelectCategoriesDataCommand final : ICommand {
    SelectCategoriesDataCommand() = default;
    explicit SelectCategoriesDataCommand(int categoryId) : CategoryId(categoryId) {}

    std::string Command() const override;

    int CategoryId = 0;
};

}  // namespace app

#pragma once
// Selects category ids: the children of one category, or every category of the catalog,
// top-level and nested alike.

#include <optional>

#include "store/ICommand.h"

namespace app {

struct SelectCategoriesIdCommand final : ICommand {
    SelectCategoriesIdCommand() = default;
    explicit SelectCategoriesIdCommand(std::optional<int> parentCategory) : ParentCategory(parentCategory) {}

    std::string Command() const override;

    std::optional<int> ParentCategory;  // none: every category
};

}  // namespace app

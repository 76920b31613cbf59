#pragma once
// Inserts one category with the id the catalog gives it, so that parents can be named before
// the database would have assigned anything.

#include <optional>
#include <string>
#include <utility>

#include "store/ICommand.h"

namespace app {

struct InsertCategoriesCommand final : ICommand {
    InsertCategoriesCommand() = default;
    InsertCategoriesCommand(int id, int categoryNameLocalizationId, std::optional<std::string> previewImageKey,
                            std::optional<int> parentCategoryId)
        : Id(id),
          CategoryNameLocalizationId(categoryNameLocalizationId),
          PreviewImageKey(std::move(previewImageKey)),
          ParentCategoryId(parentCategoryId) {}

    // INSERT INTO categories(id, category_name_localization_id, preview_image_key,
    // parent_category_id) VALUES(3, '12', 'key', NULL)
    std::string Command() const override;

    int Id = 0;
    int CategoryNameLocalizationId = 0;
    std::optional<std::string> PreviewImageKey;
    std::optional<int> ParentCategoryId;  // none: a top-level category
};

}  // namespace app

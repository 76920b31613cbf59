/*
 * Formats one category row as an INSERT with an explicit id.
 */
#include "store/commands/InsertCategoriesCommand.h"

#include "store/commands/SqlText.h"

namespace app {

std::string InsertCategoriesCommand::Command() const {
    // The name id goes out quoted, as '12', while the id and parent id go out bare.
    return "INSERT INTO categories(id, category_name_localization_id, preview_image_key, parent_category_id) VALUES(" +
           std::to_string(Id) + ", " + SqlText::IntegerLiteral(CategoryNameLocalizationId) + ", " +
           SqlText::LiteralOrNull(PreviewImageKey) + ", " + SqlText::IntegerOrNull(ParentCategoryId) + ")";
}

}  // namespace app

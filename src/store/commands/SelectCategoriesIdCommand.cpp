/*
 * Formats an id query, filtered by parent when one is set.
 */
#include "store/commands/SelectCategoriesIdCommand.h"

#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

std::string SelectCategoriesIdCommand::Command() const {
    std::string text = "SELECT id FROM categories";
    if (ParentCategory) {
        // Separates the table name from WHERE.
        text += ' ';
        text += SqlText::WhereEquals(Categories::ParentCategoryId, *ParentCategory);
    }
    return text;
}

}  // namespace app

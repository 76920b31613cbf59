/*
 * Formats a lookup by category id; an unknown id gives an empty result rather than an error.
 */
#include "store/commands/SelectCategoriesDataCommand.h"

#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

std::string SelectCategoriesDataCommand::Command() const {
    return "SELECT category_name_localization_id, preview_image_key FROM categories " +
           SqlText::WhereEquals(Categories::Id, CategoryId);
}

}  // namespace app

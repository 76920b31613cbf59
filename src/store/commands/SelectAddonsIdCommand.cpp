/*
 * Formats an id query that gains a join when a category is set.
 */
#include "store/commands/SelectAddonsIdCommand.h"

#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

std::string SelectAddonsIdCommand::Command() const {
    std::string text = "SELECT id FROM addons";
    if (CategoryId) {
        // The trailing space separates the join condition from WHERE.
        text += " JOIN addons_categories ON addons_categories.addon_id = id ";
        text += SqlText::WhereEquals(std::string(AddonsCategories::TableName) + "." + AddonsCategories::CategoryId,
                                     *CategoryId);
    }
    return text;
}

}  // namespace app

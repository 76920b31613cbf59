/*
 * Builds sample select statements for the catalog getters, meant to be prepared and not run.
 * Preparing a statement in SQLite resolves its table and column names, so a mismatch with the
 * schema shows up without reading a row. The localization select is added once per language code,
 * because the column name is part of its text.
 */
#include "store/queries/CatalogStatements.h"

#include <optional>
#include <string>

#include "store/commands/SelectAddonFilesCommand.h"
#include "store/commands/SelectAddonImages.h"
#include "store/commands/SelectAddonTextCommand.h"
#include "store/commands/SelectAddonsIdCommand.h"
#include "store/commands/SelectAddonsPreviewDataCommand.h"
#include "store/commands/SelectCategoriesDataCommand.h"
#include "store/commands/SelectCategoriesIdCommand.h"
#include "store/commands/SelectLocalizationCommand.h"

namespace app {

// The values only have to make valid texts: the statements are prepared, never run.
std::vector<std::unique_ptr<ICommand>> CatalogStatements::All() {
    // No row with this id has to exist, since preparing a statement looks up no rows.
    constexpr int AnyId = 1;
    std::vector<std::unique_ptr<ICommand>> statements;
    // AddonsIdGetterFromDB (pages add LIMIT and OFFSET, which read nothing)
    statements.push_back(std::make_unique<SelectAddonsIdCommand>(std::nullopt));
    // A category id selects a different form of the statement from the one without it, so both are
    // listed.
    statements.push_back(std::make_unique<SelectAddonsIdCommand>(AnyId));
    // PreviewAddonDataGetterFromDB
    statements.push_back(std::make_unique<SelectAddonsPreviewDataCommand>(AnyId));
    // AddonDataGetterFromDB
    statements.push_back(std::make_unique<SelectAddonTextCommand>(AnyId));
    statements.push_back(std::make_unique<SelectAddonImages>(AnyId));
    // CategoriesIdGetterFromDB
    statements.push_back(std::make_unique<SelectCategoriesIdCommand>(std::nullopt));
    // This form asks for the children of one category, while the one above asks for every
    // category.
    statements.push_back(std::make_unique<SelectCategoriesIdCommand>(AnyId));
    // CategoryDataGetterFromDB
    statements.push_back(std::make_unique<SelectCategoriesDataCommand>(AnyId));
    // AddonKeyGetterFromDB
    statements.push_back(std::make_unique<SelectAddonFilesCommand>(AnyId));
    // LocalizationDataGetterFromDB
    for (std::string& code : SelectLocalizationCommand::LocaleCodes())
        statements.push_back(std::make_unique<SelectLocalizationCommand>(AnyId, std::move(code)));
    return statements;
}

}  // namespace app

/*
 * Builds the select for one catalog text, using the CatalogLanguages table both to turn a language
 * code into a column name and to list the known codes.
 */
#include "store/commands/SelectLocalizationCommand.h"

#include "base/CatalogLanguages.h"
#include "engine/core/Exceptions.h"
#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

const char* SelectLocalizationCommand::GetLocaleColumnName(const std::string& localeCode) {
    if (auto index = CatalogLanguageIndex(localeCode)) return CatalogLanguages[*index].Column;
    throw engine::ArgumentException("Неизвестная локаль " + localeCode);
}

std::vector<std::string> SelectLocalizationCommand::LocaleCodes() {
    std::vector<std::string> codes;
    codes.reserve(CatalogLanguages.size());
    for (const auto& language : CatalogLanguages) codes.emplace_back(language.Code);
    return codes;
}

std::string SelectLocalizationCommand::Command() const {
    std::string text = "SELECT ";
    // Only the table's own column name enters the SQL, never LocaleCode itself; an unknown code
    // throws here, before any text is returned.
    text += GetLocaleColumnName(LocaleCode);
    text += " FROM localization ";
    text += SqlText::WhereEquals(Localization::Id, LocalizationId);
    return text;
}

}  // namespace app

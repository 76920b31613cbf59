#include "store/commands/SelectLocalizationCommand.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Exceptions.h"
#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

namespace {

constexpr std::array<std::pair<std::string_view, const char*>, 11> LocaleColumns{{
    {"en", Localization::EnLocale},
    {"fr", Localization::FrLocale},
    {"de", Localization::DeLocale},
    {"id", Localization::IdLocale},
    {"pl", Localization::PlLocale},
    {"pt", Localization::PtLocale},
    {"ru", Localization::RuLocale},
    {"es", Localization::EsLocale},
    {"it", Localization::ItLocale},
    {"tr", Localization::TrLocale},
    {"uk", Localization::UkLocale},
}};

}  // namespace

const char* SelectLocalizationCommand::GetLocaleColumnName(const std::string& localeCode) {
    for (const auto& [code, column] : LocaleColumns)
        if (code == localeCode) return column;
    throw engine::ArgumentException("Неизвестная локаль " + localeCode);
}

std::vector<std::string> SelectLocalizationCommand::LocaleCodes() {
    std::vector<std::string> codes;
    codes.reserve(LocaleColumns.size());
    for (const auto& [code, column] : LocaleColumns) codes.emplace_back(code);
    return codes;
}

std::string SelectLocalizationCommand::Command() const {
    std::string text = "SELECT ";
    text += GetLocaleColumnName(LocaleCode);
    text += " FROM localization ";
    text += SqlText::WhereEquals(Localization::Id, LocalizationId);
    return text;
}

}  // namespace app

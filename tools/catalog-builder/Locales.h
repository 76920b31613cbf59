#pragma once
// The languages of the catalog (base/CatalogLanguages.h) and a text written in all of them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/CatalogLanguages.h"
#include "store/commands/InsertLocalizationCommand.h"

namespace catalog {

inline constexpr std::size_t LocaleCount = app::CatalogLanguageCount;

// The locale codes in the order of the localization table's columns.
inline constexpr const auto& LocaleCodes = app::CatalogLanguageCodes;

// The index of `code` in LocaleCodes; none for any other code (the match is exact).
std::optional<std::size_t> LocaleIndex(std::string_view code);

// One catalog text in every language, indexed like LocaleCodes.
struct LocalizedText {
    std::array<std::string, LocaleCount> Texts;

    const std::string& operator[](std::size_t locale) const { return Texts[locale]; }
    std::string& operator[](std::size_t locale) { return Texts[locale]; }
};

// The statement that stores `text` as one row of the localization table; the second form
// moves the texts into it.
app::InsertLocalizationCommand ToInsertCommand(const LocalizedText& text);
app::InsertLocalizationCommand ToInsertCommand(LocalizedText&& text);

}  // namespace catalog

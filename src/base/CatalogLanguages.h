#pragma once
// The languages of the catalog and of the interface: the one list the app, the store and the
// tools read. Its order is the order of the localization table's columns, of the search index's
// tables and of the language strip; a language is added here, and everything that lists the
// languages follows (the SQL texts' column names, the index's tables, the builder's text tables,
// the flags).

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace app {

struct CatalogLanguage {
    std::string_view Code;        // the locale code, as --locale and the preferences take it
    std::string_view NativeName;  // the language's own name, as the language strip shows it
    const char* Column;           // the localization table's column: the code and "_locale"
};

inline constexpr std::array<CatalogLanguage, 11> CatalogLanguages{{
    {"en", "English", "en_locale"},
    {"fr", "Français", "fr_locale"},
    {"de", "Deutsch", "de_locale"},
    {"id", "Bahasa Indonesia", "id_locale"},
    {"pl", "Polski", "pl_locale"},
    {"pt", "Português", "pt_locale"},
    {"ru", "Русский", "ru_locale"},
    {"es", "Español", "es_locale"},
    {"it", "Italiano", "it_locale"},
    {"tr", "Türkçe", "tr_locale"},
    {"uk", "Українська", "uk_locale"},
}};

inline constexpr std::size_t CatalogLanguageCount = CatalogLanguages.size();

// The codes alone, in the list's order.
inline constexpr std::array<std::string_view, CatalogLanguageCount> CatalogLanguageCodes = [] {
    std::array<std::string_view, CatalogLanguageCount> codes{};
    for (std::size_t i = 0; i < CatalogLanguageCount; ++i) codes[i] = CatalogLanguages[i].Code;
    return codes;
}();

// The index of `code` in the list; none for any other code (the match is exact).
constexpr std::optional<std::size_t> CatalogLanguageIndex(std::string_view code) {
    for (std::size_t i = 0; i < CatalogLanguageCount; ++i)
        if (CatalogLanguages[i].Code == code) return i;
    return std::nullopt;
}

// The column of the language `code`; a code that is not in the list does not compile where it is
// used in a constant expression.
consteval const char* CatalogLanguageColumn(std::string_view code) {
    return CatalogLanguages[CatalogLanguageIndex(code).value()].Column;
}

namespace detail {
constexpr bool ColumnsFollowCodes() {
    for (const auto& language : CatalogLanguages) {
        const std::string_view column = language.Column;
        if (column.substr(0, language.Code.size()) != language.Code || column.substr(language.Code.size()) != "_locale")
            return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::ColumnsFollowCodes(), "a language's column is its code followed by \"_locale\"");

}  // namespace app

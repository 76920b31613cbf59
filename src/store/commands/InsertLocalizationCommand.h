#pragma once
// Inserts one catalog text, in each language it exists in; the database assigns the row's id
// (read it back with LastInsertRowIdCommand). A language without the text is stored as NULL.

#include <optional>
#include <string>

#include "store/ICommand.h"

namespace app {

struct InsertLocalizationCommand final : ICommand {
    // INSERT INTO localization(en_locale, ..., uk_locale) VALUES('text', NULL, ...), the columns
    // in the order of the schema.
    std::string Command() const override;

    std::optional<std::string> EnLocale;
    std::optional<std::string> FrLocale;
    std::optional<std::string> DeLocale;
    std::optional<std::string> IdLocale;
    std::optional<std::string> PlLocale;
    std::optional<std::string> PtLocale;
    std::optional<std::string> RuLocale;
    std::optional<std::string> EsLocale;
    std::optional<std::string> ItLocale;
    std::optional<std::string> TrLocale;
    std::optional<std::string> UkLocale;
};

}  // namespace app

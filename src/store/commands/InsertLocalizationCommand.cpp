/*
 * Builds a one-row INSERT from a table that pairs each language column with the field holding its
 * text.
 */
#include "store/commands/InsertLocalizationCommand.h"

#include <array>

#include "store/TableNames.h"
#include "store/commands/SqlText.h"

namespace app {

std::string InsertLocalizationCommand::Command() const {
    // Pointers to the fields avoid copying the texts; they stay valid because the array lives no
    // longer than this call.
    const std::array<std::pair<const char*, const std::optional<std::string>*>, 11> columns{{
        {Localization::EnLocale, &EnLocale},
        {Localization::FrLocale, &FrLocale},
        {Localization::DeLocale, &DeLocale},
        {Localization::IdLocale, &IdLocale},
        {Localization::PlLocale, &PlLocale},
        {Localization::PtLocale, &PtLocale},
        {Localization::RuLocale, &RuLocale},
        {Localization::EsLocale, &EsLocale},
        {Localization::ItLocale, &ItLocale},
        {Localization::TrLocale, &TrLocale},
        {Localization::UkLocale, &UkLocale},
    }};
    std::string names;
    std::string values;
    // Names and values grow in the same pass, so the nth value belongs to the nth column.
    for (const auto& [name, value] : columns) {
        if (!names.empty()) {
            names += ", ";
            values += ", ";
        }
        names += name;
        values += SqlText::LiteralOrNull(*value);
    }
    return "INSERT INTO localization(" + names + ") VALUES(" + values + ")";
}

}  // namespace app

#include "Locales.h"

namespace catalog {

std::optional<std::size_t> LocaleIndex(std::string_view code) { return app::CatalogLanguageIndex(code); }

app::InsertLocalizationCommand ToInsertCommand(const LocalizedText& text) {
    return ToInsertCommand(LocalizedText(text));
}

app::InsertLocalizationCommand ToInsertCommand(LocalizedText&& text) {
    app::InsertLocalizationCommand command;
    // Spelled out rather than looped: the command's fields are named, and this is where the
    // order of LocaleCodes meets them.
    command.EnLocale = std::move(text[0]);
    command.FrLocale = std::move(text[1]);
    command.DeLocale = std::move(text[2]);
    command.IdLocale = std::move(text[3]);
    command.PlLocale = std::move(text[4]);
    command.PtLocale = std::move(text[5]);
    command.RuLocale = std::move(text[6]);
    command.EsLocale = std::move(text[7]);
    command.ItLocale = std::move(text[8]);
    command.TrLocale = std::move(text[9]);
    command.UkLocale = std::move(text[10]);
    return command;
}

}  // namespace catalog

#include "Locales.h"

namespace catalog {

std::optional<std::size_t> LocaleIndex(std::string_view code) {
    for (std::size_t index = 0; index < LocaleCodes.size(); ++index)
        if (LocaleCodes[index] == code) return index;
    return std::nullopt;
}

app::InsertLocalizationCommand ToInsertCommand(const LocalizedText& text) {
    app::InsertLocalizationCommand command;
    // Spelled out rather than looped: the command's fields are named, and this is where the
    // order of LocaleCodes meets them.
    command.EnLocale = text[0];
    command.FrLocale = text[1];
    command.DeLocale = text[2];
    command.IdLocale = text[3];
    command.PlLocale = text[4];
    command.PtLocale = text[5];
    command.RuLocale = text[6];
    command.EsLocale = text[7];
    command.ItLocale = text[8];
    command.TrLocale = text[9];
    command.UkLocale = text[10];
    return command;
}

}  // namespace catalog

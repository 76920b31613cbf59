/*
 * Looks up the ad views' words in a fixed table by language code; the current-language call feeds
 * the selected locale's code into the same lookup.
 */
#include "sdk/ads/AdChrome.h"

#include <optional>
#include <utility>

#include "engine/localization/LocalizationSettings.h"

namespace sdk::ads {

namespace {

// English must stay first, because the lookup falls back to entry 0. The references handed out
// point into this table and stay valid for the whole run.
constexpr std::pair<std::string_view, AdChromeTexts> Table[] = {
    {"en", {"Ad", "Reward in {} s", "Reward granted"}},
    {"fr", {"Pub", "Récompense dans {} s", "Récompense obtenue"}},
    {"de", {"Anzeige", "Belohnung in {} s", "Belohnung erhalten"}},
    {"id", {"Iklan", "Hadiah dalam {} dtk", "Hadiah didapat"}},
    {"pl", {"Reklama", "Nagroda za {} s", "Nagroda przyznana"}},
    {"pt", {"Anúncio", "Recompensa em {} s", "Recompensa garantida"}},
    {"ru", {"Реклама", "Награда через {} с", "Награда получена"}},
    {"es", {"Anuncio", "Recompensa en {} s", "Recompensa conseguida"}},
    {"it", {"Annuncio", "Premio tra {} s", "Premio ottenuto"}},
    {"tr", {"Reklam", "Ödül {} sn sonra", "Ödül kazanıldı"}},
    {"uk", {"Реклама", "Нагорода через {} с", "Нагороду отримано"}},
};

}  // namespace

const AdChromeTexts& AdChromeTextsFor(std::string_view language) {
    // Codes must match exactly: "pt" finds its row, while "pt-BR" falls through to English.
    for (const auto& [code, texts] : Table)
        if (code == language) return texts;
    return Table[0].second;
}

const AdChromeTexts& CurrentAdChromeTexts() {
    const std::optional<engine::Locale> locale = engine::LocalizationSettings::SelectedLocale();
    return AdChromeTextsFor(locale ? std::string_view(locale->Code()) : std::string_view("en"));
}

}  // namespace sdk::ads

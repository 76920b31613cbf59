#include "engine/localization/Locale.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

struct LanguageName {
    std::string_view Code;
    std::string_view NativeName;
};

constexpr std::array<LanguageName, 11> Languages{{
    {"en", "English"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"id", "Bahasa Indonesia"},
    {"pl", "Polski"},
    {"pt", "Português"},
    {"ru", "Русский"},
    {"es", "Español"},
    {"it", "Italiano"},
    {"tr", "Türkçe"},
    {"uk", "Українська"},
}};

}  // namespace

std::string_view Locale::NativeName() const {
    for (const LanguageName& language : Languages)
        if (language.Code == _code) return language.NativeName;
    return _code;
}

const Locale& Locale::English() {
    static const Locale english("en");
    return english;
}

const std::vector<Locale>& AvailableLocales() {
    static const std::vector<Locale> locales = [] {
        std::vector<Locale> list;
        list.reserve(Languages.size());
        for (const LanguageName& language : Languages) list.emplace_back(std::string(language.Code));
        return list;
    }();
    return locales;
}

std::optional<Locale> FindAvailableLocale(std::string_view code) {
    for (const Locale& locale : AvailableLocales())
        if (locale.Code() == code) return locale;
    return std::nullopt;
}

int IndexOfAvailableLocale(const Locale& locale) {
    const auto& locales = AvailableLocales();
    auto found = std::find(locales.begin(), locales.end(), locale);
    return found == locales.end() ? -1 : static_cast<int>(found - locales.begin());
}

}  // namespace engine

/*
 * Keeps one process-wide list as two parallel vectors, names for display and Locale values for
 * lookup, which SetAvailableLocales rebuilds together; the lookups scan them in order.
 */
#include "engine/localization/Locale.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct LocaleList {
    std::vector<LocaleName> Names{{"en", "English"}};
    std::vector<Locale> Locales{Locale("en")};
};

LocaleList& List() {
    static LocaleList list;
    return list;
}

}  // namespace

std::string_view Locale::NativeName() const {
    for (const LocaleName& language : List().Names)
        if (language.Code == _code) return language.NativeName;
    // This view points into the Locale itself and lasts only as long as that object does.
    return _code;
}

const Locale& Locale::English() {
    static const Locale english("en");
    return english;
}

void SetAvailableLocales(std::vector<LocaleName> locales) {
    if (locales.empty()) locales.push_back({"en", "English"});
    LocaleList& list = List();
    list.Names = std::move(locales);
    // The vectors are rewritten in place, so references from AvailableLocales and views from
    // NativeName must not be kept across a call.
    list.Locales.clear();
    for (const LocaleName& language : list.Names) list.Locales.emplace_back(language.Code);
}

const std::vector<Locale>& AvailableLocales() { return List().Locales; }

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

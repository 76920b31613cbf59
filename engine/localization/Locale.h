#pragma once
// Locale: a language the interface and the catalog can be shown in, named by its identifier code
// ("en", "pt", "uk"). Two locales are the same when their codes are; a code is compared exactly,
// so "EN" and "en-US" are locales of their own, just not available ones.
//
// The available locales are the application's languages, in the order it gives them with
// SetAvailableLocales at start-up (before the localization package initializes). Until then
// English is the only one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Locale {
public:
    explicit Locale(std::string code) : _code(std::move(code)) {}

    // The identifier code, e.g. "en"; it names the catalog's column of the language.
    const std::string& Code() const { return _code; }
    // The language's name in that language ("Deutsch", "Українська"); the code itself for a
    // locale that is not available.
    std::string_view NativeName() const;

    bool operator==(const Locale& other) const = default;

    // The locale every lookup falls back to.
    static const Locale& English();

private:
    std::string _code;
};

// A language an application offers: its code and its name in that language.
struct LocaleName {
    std::string Code;        // "de"
    std::string NativeName;  // "Deutsch"
};

// Replaces the available locales (main thread, at start-up). Codes must be unique; an empty list
// restores English alone.
void SetAvailableLocales(std::vector<LocaleName> locales);
// The available locales, in the order they were given.
const std::vector<Locale>& AvailableLocales();
// The available locale with exactly this code; none for any other code.
std::optional<Locale> FindAvailableLocale(std::string_view code);
// Position of `locale` among AvailableLocales(); -1 when it is not available.
int IndexOfAvailableLocale(const Locale& locale);

}  // namespace engine

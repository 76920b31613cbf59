/*
 * Picks the session's language from environment variables through a replaceable reader, then cuts
 * the value down to its language part.
 */
#include "engine/localization/SystemLanguage.h"

#include <cstdlib>

namespace engine {

EnvironmentReader ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::string LanguageOfPosixLocale(std::string_view value) {
    // Without a separator find_first_of gives npos, and substr keeps the whole value.
    size_t end = value.find_first_of("_.@-");
    std::string language(value.substr(0, end));
    for (char& c : language)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (language == "c" || language == "posix") return {};
    if (language == "in") return "id";
    return language;
}

std::string SystemLanguageCode(const EnvironmentReader& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = environment(name);
        // The first non-empty variable ends the search even if it names no language: LC_ALL=C with
        // LANG=de_DE gives "", not "de".
        if (value && !value->empty()) return LanguageOfPosixLocale(*value);
    }
    return {};
}

}  // namespace engine

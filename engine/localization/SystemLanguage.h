#pragma once
// The language of the user's session, as the C library would choose the language of messages:
// the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides. Its value
// ("pt_BR.UTF-8", "uk_UA.utf8@euro", "de") is reduced to the lower-case language part; the
// neutral locales "C" and "POSIX" name no language.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Returns the value of an environment variable, none when it is unset.
using EnvironmentReader = std::function<std::optional<std::string>(const std::string& name)>;

// Reads the process environment.
EnvironmentReader ProcessEnvironment();

// "pt_BR.UTF-8" -> "pt", "C" -> "", "" -> "". The legacy code "in" of Indonesian gives "id".
std::string LanguageOfPosixLocale(std::string_view value);

// The language code of the session; empty when the deciding variable names no language or when
// none of the three is set.
std::string SystemLanguageCode(const EnvironmentReader& environment);

}  // namespace engine

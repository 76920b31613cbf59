/*
 * Feeds sets of environment variables to SystemLanguageCode through a reader function, so the
 * process's real environment plays no part, and compares the two-letter code it returns.
 */
#include "engine/localization/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace engine {
namespace {

struct EnvironmentCase {
    std::map<std::string, std::string> variables;
    // Empty when no language can be derived, as for "C", "POSIX" or no variables at all.
    const char* language;
};

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, as the C library
// decides the language of messages.
const EnvironmentCase EnvironmentCases[] = {
    {{{"LANG", "pt_BR.UTF-8"}}, "pt"},
    {{{"LANG", "uk_UA.utf8@euro"}}, "uk"},
    {{{"LANG", "DE"}}, "de"},
    {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
    {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "tr_TR.UTF-8"}}, "tr"},
    {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", ""}}, "fr"},
    {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "C"}}, ""},
    {{{"LANG", "POSIX"}}, ""},
    {{{"LANG", "in_ID"}}, "id"},
    {{{"LANG", "be_BY.UTF-8"}}, "be"},
    {{}, ""},
};

TEST(SystemLanguageTests, TheDecidingVariableGivesItsLanguagePart) {
    for (const EnvironmentCase& c : EnvironmentCases) {
        std::string description;
        // Names the failing case by its variables, since the table rows have no titles.
        for (const auto& [name, value] : c.variables) description += name + "=" + value + " ";
        SCOPED_TRACE(description);
        EnvironmentReader environment = [&](const std::string& name) -> std::optional<std::string> {
            auto found = c.variables.find(name);
            // Unset is reported as nullopt, apart from set but empty. Both let the next variable
            // decide: an empty LC_ALL leaves "fr" to LANG, whereas "C" decides and gives no
            // language.
            if (found == c.variables.end()) return std::nullopt;
            return found->second;
        };
        EXPECT_EQ(SystemLanguageCode(environment), c.language);
    }
}

}  // namespace
}  // namespace engine

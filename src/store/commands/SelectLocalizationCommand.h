#pragma once
// Selects one catalog text in one language: the column of the locale, in the row of the text.

#include <string>
#include <utility>
#include <vector>

#include "store/ICommand.h"

namespace app {

struct SelectLocalizationCommand final : ICommand {
    SelectLocalizationCommand() = default;
    SelectLocalizationCommand(int localizationId, std::string localeCode)
        : LocalizationId(localizationId), LocaleCode(std::move(localeCode)) {}

    // Throws ArgumentException "Неизвестная локаль " + LocaleCode when the code is not one of the
    // catalog's languages, so the failure comes when the statement is about to run.
    std::string Command() const override;

    // The codes the command knows, in the order of the localization table's columns.
    static std::vector<std::string> LocaleCodes();

    int LocalizationId = 0;
    std::string LocaleCode;  // a language code as the localization package names it, e.g. "en"; empty: none

private:
    // Exact and case-sensitive: "en" -> "en_locale", ... "uk" -> "uk_locale".
    static const char* GetLocaleColumnName(const std::string& localeCode);
};

}  // namespace app

#pragma once
// Counts and numbers written by each language's own rules, from ICU: the plural category a
// count takes ("one", "few", "many", "other", ...), whole numbers and percentages in the
// locale's digits and signs (en "100%", tr "%100", fr "100 %").
//
// A localized text chooses its words by a count with a plural mark, ICU's syntax:
//   "{0, plural, one {# étoile} other {# étoiles}} sur 5"
// The argument's number picks the branch: "=N" for exactly N, else its category by the
// language's rules, else "other"; "#" in the branch stands for the argument. Marks without
// "plural" are left to the usual "{0}" formatting.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/Locale.h"

namespace engine {

// The plural category of `count` in the locale: "zero", "one", "two", "few", "many" or "other".
std::string PluralCategory(const Locale& locale, double count);
// A whole number as the locale writes it (group separators included).
std::string FormatInteger(const Locale& locale, std::int64_t value);
// A whole percentage (100 for all of it) as the locale writes it.
std::string FormatPercent(const Locale& locale, int percent);
// `text` with each plural mark replaced by the branch that `arguments` select; "#" becomes the
// argument's mark ("{0}"). A mark whose argument is not a number takes its "other" branch.
std::string SelectPluralForms(std::string_view text, const Locale& locale, const std::vector<std::string>& arguments);

}  // namespace engine

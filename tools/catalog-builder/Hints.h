#pragma once
// Hints for a mistyped name: the one a catalog maker most likely meant, so that a message can
// say "did you mean en" or "there is 3-building" instead of listing everything.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

// The number of single-character edits (insert, delete, replace, on bytes) from one to the other.
std::size_t EditDistance(std::string_view left, std::string_view right);

// The candidate `given` most likely names, or none when no candidate is close: the same name in
// another letter case (Latin or Cyrillic); a candidate that is `given` behind an ordering prefix of digits
// ("3-building", "03 building"); else the single nearest one within a few edits.
std::optional<std::string> ClosestName(std::string_view given, const std::vector<std::string>& candidates);

// The catalog language a mistyped code most likely means: "EN" and "en-US" mean en, "pt_BR"
// means pt, the three-letter codes ("deu", "ukr") and a few usual slips ("ua" for uk)
// their language. None when nothing fits.
std::optional<std::string_view> LanguageHint(std::string_view code);

}  // namespace catalog

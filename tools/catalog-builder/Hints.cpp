/*
 * Guesses which name or language code a mistyped one was meant to be. ClosestName goes from strict
 * to loose rules and stops at the first that fits: equal but for letter case, equal behind an
 * ordering prefix, then nearest by EditDistance. LanguageHint folds case as well, but looks codes
 * up in tables and measures no distance. Both give none rather than an uncertain guess.
 */
#include "Hints.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Locales.h"

namespace catalog {
namespace {

// Lower case for Latin and Cyrillic letters, the two scripts of the format's own names.
std::string FoldCase(std::string_view text) {
    // Works on UTF-8 bytes in place; each replacement has the same length, so positions stay
    // valid.
    std::string lower(text);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        auto byte = [&](std::size_t at) { return static_cast<unsigned char>(lower[at]); };
        if (byte(i) >= 'A' && byte(i) <= 'Z') {
            lower[i] = static_cast<char>(byte(i) - 'A' + 'a');
        } else if (byte(i) == 0xD0 && i + 1 < lower.size()) {
            const unsigned next = byte(i + 1);
            if (next >= 0x90 && next <= 0x9F) {  // А..П -> а..п
                lower[i + 1] = static_cast<char>(next + 0x20);
            } else if (next >= 0xA0 && next <= 0xAF) {  // Р..Я -> р..я
                // These small letters sit under the next lead byte: Р is D0 A0 and becomes D1 80.
                lower[i] = static_cast<char>(0xD1);
                lower[i + 1] = static_cast<char>(next - 0x20);
            } else if (next == 0x81) {  // Ё -> ё
                lower[i] = static_cast<char>(0xD1);
                lower[i + 1] = static_cast<char>(0x91);
            }
            ++i;
        }
    }
    return lower;
}

// The name behind an ordering prefix of digits and a separator: "3-building" -> "building".
std::string_view WithoutOrderPrefix(std::string_view name) {
    std::size_t at = 0;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
    // Only leading digits make a prefix, so "-building" stays whole. The separator may be missing:
    // "3building" gives "building", and digits alone give an empty name.
    if (at == 0) return name;
    while (at < name.size() && (name[at] == '-' || name[at] == '_' || name[at] == ' ' || name[at] == '.')) ++at;
    return name.substr(at);
}

// Language codes that other conventions use for the catalog's languages.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> Aliases{{
    {"eng", "en"}, {"fra", "fr"}, {"fre", "fr"}, {"deu", "de"}, {"ger", "de"}, {"ind", "id"}, {"in", "id"},
    {"pol", "pl"}, {"por", "pt"}, {"br", "pt"},  {"rus", "ru"}, {"spa", "es"}, {"esp", "es"}, {"sp", "es"},
    {"ita", "it"}, {"tur", "tr"}, {"ukr", "uk"}, {"ua", "uk"},  {"ge", "de"},  {"gb", "en"},
}};

// Expects lower case. The result points into the constant tables and not into `code`, so
// LanguageHint can pass its local string and still return the view.
std::optional<std::string_view> KnownOrAlias(std::string_view code) {
    if (auto index = LocaleIndex(code)) return LocaleCodes[*index];
    for (const auto& [alias, locale] : Aliases)
        if (alias == code) return locale;
    return std::nullopt;
}

}  // namespace

std::size_t EditDistance(std::string_view left, std::string_view right) {
    // One row of the edit distance table is enough: row[j] is the distance from the part of `left`
    // handled so far to the first j bytes of `right`. "icon" and "icno" are 2 apart, since swapped
    // letters cost two edits.
    std::vector<std::size_t> row(right.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= left.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= right.size(); ++j) {
            const std::size_t above = row[j];
            // On the right-hand side row[j] still belongs to the previous row and row[j - 1]
            // already to this one. `diagonal` holds the previous row's value for j - 1, which has
            // been overwritten by now.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (left[i - 1] == right[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

std::optional<std::string> ClosestName(std::string_view given, const std::vector<std::string>& candidates) {
    const std::string wanted = FoldCase(given);
    for (const std::string& candidate : candidates)
        if (FoldCase(candidate) == wanted) return candidate;
    for (const std::string& candidate : candidates)
        if (FoldCase(WithoutOrderPrefix(candidate)) == FoldCase(WithoutOrderPrefix(given))) return candidate;

    // Within a third of the name's length, and only when one candidate is nearest.
    const std::size_t allowed = std::max<std::size_t>(1, std::min<std::size_t>(3, wanted.size() / 3));
    std::optional<std::string> best;
    // Starts just beyond the limit, so that a candidate exactly at the limit still wins.
    std::size_t bestDistance = allowed + 1;
    bool tie = false;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = EditDistance(wanted, FoldCase(WithoutOrderPrefix(candidate)));
        if (distance < bestDistance) {
            // A nearer candidate also clears a tie between farther ones.
            best = candidate, bestDistance = distance, tie = false;
        } else if (distance == bestDistance) {
            // This may be set before there is a `best`, by a candidate one edit beyond the limit;
            // the result is then none in either case.
            tie = true;
        }
    }
    if (tie || bestDistance > allowed) return std::nullopt;
    return best;
}

std::optional<std::string_view> LanguageHint(std::string_view code) {
    const std::string lower = FoldCase(code);
    if (auto known = KnownOrAlias(lower)) return known;
    // A regional variant: "pt_BR", "en-US", "zh-Hans".
    const std::size_t separator = lower.find_first_of("-_");
    // A code that starts with a separator has no language part to look up. "pt_BR" arrives here as
    // "pt_br" and is looked up as "pt".
    if (separator != std::string::npos && separator > 0)
        if (auto known = KnownOrAlias(std::string_view(lower).substr(0, separator))) return known;
    return std::nullopt;
}

}  // namespace catalog

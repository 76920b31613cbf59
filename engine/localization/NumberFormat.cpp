/*
 * Turns counts and numbers into locale-dependent text through ICU, and rewrites the plural marks
 * of localized strings. SelectPluralForms looks for braces, has ReadPluralMark split a candidate
 * into branches, then picks one by exact value or by PluralCategory. It does not write the number
 * itself: "#" becomes a positional mark such as "{0}", so positional formatting has to come
 * afterwards. No state is kept between calls, and an ICU failure yields a plain fallback.
 */
#include "engine/localization/NumberFormat.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <cctype>
#include <charconv>
#include <memory>
#include <optional>

namespace engine {
namespace {

icu::Locale IcuLocale(const Locale& locale) { return icu::Locale(locale.Code().c_str()); }

std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// `make` hands over ownership of the format, hence the unique_ptr. When ICU reports a failure or
// gives null, `fallback` is returned as it stands.
std::string FormatWith(icu::NumberFormat* (*make)(const icu::Locale&, UErrorCode&), const Locale& locale, double value,
                       std::string fallback) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(make(IcuLocale(locale), status));
    if (U_FAILURE(status) || !format) return fallback;
    icu::UnicodeString text;
    format->format(value, text);
    return Utf8(text);
}

icu::NumberFormat* MakeDecimal(const icu::Locale& locale, UErrorCode& status) {
    return icu::NumberFormat::createInstance(locale, status);
}
icu::NumberFormat* MakePercent(const icu::Locale& locale, UErrorCode& status) {
    return icu::NumberFormat::createPercentInstance(locale, status);
}

// The cast matters for UTF-8 text: its bytes above 127 may be negative as char, and std::isspace
// is undefined for those.
void SkipSpaces(std::string_view text, size_t& i) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
}

// The end of the braced group that opens at `open` (one past its "}"), or npos.
size_t GroupEnd(std::string_view text, size_t open) {
    // Counting depth lets a branch hold marks of its own: in "{a {b} c}" the inner "}" only brings
    // the depth from 2 to 1, and the result for `open` 0 is 9.
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return i + 1;
    }
    return std::string_view::npos;
}

// The views in Branches point into the parsed text, so a mark must not outlive it.
struct PluralMark {
    size_t End = 0;  // one past the mark's closing "}"
    int Argument = 0;
    std::vector<std::pair<std::string_view, std::string_view>> Branches;  // selector, text
};

// Reads a plural mark opening at `open` ("{N, plural, ...}"); nothing when it is another mark.
std::optional<PluralMark> ReadPluralMark(std::string_view text, size_t open) {
    PluralMark mark;
    size_t i = open + 1;
    SkipSpaces(text, i);
    auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), mark.Argument);
    // A named mark such as "{name}" is turned down here; a plain "{0}" gets through and fails at
    // the comma check below.
    if (error != std::errc() || mark.Argument < 0) return std::nullopt;
    i = static_cast<size_t>(end - text.data());
    SkipSpaces(text, i);
    if (i >= text.size() || text[i] != ',') return std::nullopt;
    ++i;
    SkipSpaces(text, i);
    if (text.substr(i, 6) != "plural") return std::nullopt;
    i += 6;
    SkipSpaces(text, i);
    if (i >= text.size() || text[i] != ',') return std::nullopt;
    ++i;
    while (true) {
        SkipSpaces(text, i);
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '}') {
            mark.End = i + 1;
            return mark;
        }
        // A selector ends at a space or at "{", so "one {x}" and "one{x}" read alike. Without a
        // braced branch after it the whole mark is rejected.
        const size_t selector = i;
        while (i < text.size() && text[i] != '{' && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::string_view name = text.substr(selector, i - selector);
        SkipSpaces(text, i);
        if (name.empty() || i >= text.size() || text[i] != '{') return std::nullopt;
        const size_t close = GroupEnd(text, i);
        if (close == std::string_view::npos) return std::nullopt;
        // `close` is one past the "}", so this strips both braces: for "{# x}" at 10, `close` is
        // 15 and the branch is the 3 characters from 11.
        mark.Branches.emplace_back(name, text.substr(i + 1, close - i - 2));
        i = close;
    }
}

std::optional<double> NumberOf(const std::string& argument) {
    double value = 0;
    auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    // The whole argument has to be a number: "12" counts, while "12px", "1,234" and "" do not.
    if (error != std::errc() || end != argument.data() + argument.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string PluralCategory(const Locale& locale, double count) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(IcuLocale(locale), status));
    if (U_FAILURE(status) || !rules) return "other";
    return Utf8(rules->select(count));
}

std::string FormatInteger(const Locale& locale, std::int64_t value) {
    return FormatWith(MakeDecimal, locale, static_cast<double>(value), std::to_string(value));
}

// ICU's percent style multiplies by 100, so 45 goes in as 0.45.
std::string FormatPercent(const Locale& locale, int percent) {
    return FormatWith(MakePercent, locale, percent / 100.0, std::to_string(percent) + "%");
}

std::string SelectPluralForms(std::string_view text, const Locale& locale, const std::vector<std::string>& arguments) {
    std::string out;
    size_t copied = 0;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        if (open < copied) continue;
        std::optional<PluralMark> mark = ReadPluralMark(text, open);
        // `copied` stays put here, so the skipped mark goes out unchanged with the next append.
        if (!mark) continue;
        std::optional<double> count;
        // A missing or non-numeric argument leaves `count` empty, which rules out the "=N"
        // branches and leads to "other".
        if (mark->Argument < static_cast<int>(arguments.size())) count = NumberOf(arguments[mark->Argument]);
        const std::string category = count ? PluralCategory(locale, *count) : "other";
        std::string_view chosen, other;
        for (const auto& [selector, branch] : mark->Branches) {
            if (selector == "other") other = branch;
            if (count && selector.starts_with('=')) {
                // An exact match ends the search and replaces a category branch found earlier, so
                // "=1" wins over "one" wherever it stands in the mark.
                if (auto exact = NumberOf(std::string(selector.substr(1))); exact && *exact == *count) {
                    chosen = branch;
                    break;
                }
            }
            if (selector == category && chosen.empty()) chosen = branch;
        }
        if (chosen.empty()) chosen = other;
        out.append(text.substr(copied, open - copied));
        const std::string argumentMark = "{" + std::to_string(mark->Argument) + "}";
        for (char c : chosen) {
            if (c == '#')
                out += argumentMark;
            else
                out += c;
        }
        copied = mark->End;
        // This is the mark's closing "}", so the next search starts just past it and the branches
        // already handled are not scanned again.
        open = mark->End - 1;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace engine

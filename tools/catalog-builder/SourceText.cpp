#include "SourceText.h"

#include "FileBytes.h"

namespace catalog {
namespace fs = std::filesystem;
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t minimum = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80, value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800, value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000, value = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string LocaleList() {
    std::string list;
    for (auto code : LocaleCodes) {
        if (!list.empty()) list += ", ";
        list += code;
    }
    return list;
}

}  // namespace

bool LocalizedEntries::HasAnyText() const {
    for (const auto& text : Texts)
        if (text && !text->empty()) return true;
    return false;
}

std::optional<std::vector<SourceLine>> ReadSourceLines(const fs::path& file, Diagnostics& diagnostics) {
    FileBytes read = ReadFileBytes(file);
    if (!read.Ok) {
        diagnostics.Error(file, "cannot be read: " + read.Reason);
        return std::nullopt;
    }
    const std::string& content = read.Bytes;
    std::string_view rest(content);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);

    std::vector<SourceLine> lines;
    int number = 0;
    while (!rest.empty()) {
        ++number;
        std::size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (!IsValidUtf8(raw)) {
            diagnostics.Error(file, number, "is not valid UTF-8 text");
            return std::nullopt;
        }
        if (raw.starts_with('#')) continue;
        std::string_view text = Trim(raw);
        if (text.empty()) continue;
        lines.push_back(SourceLine{number, std::string(text), IsSpace(raw.front())});
    }
    return lines;
}

std::vector<LocalizedSection> ParseLocalizedEntries(const std::vector<SourceLine>& lines, const fs::path& file,
                                                    const std::vector<std::string_view>& sections,
                                                    Diagnostics& diagnostics) {
    std::vector<LocalizedSection> result;
    if (sections.empty()) result.emplace_back();
    // The entry a continuation line extends; none after a header or a bad line, so that a
    // stray indented line is reported rather than glued to the wrong text.
    std::optional<std::string>* open = nullptr;

    for (const SourceLine& line : lines) {
        const std::string& text = line.Text;
        if (line.Indented && open) {
            **open += '\n';
            **open += text;
            continue;
        }
        if (text.starts_with('[')) {
            open = nullptr;
            if (!text.ends_with(']')) {
                diagnostics.Error(file, line.Number, "a section header must end with \"]\"");
                continue;
            }
            std::string name(Trim(std::string_view(text).substr(1, text.size() - 2)));
            if (sections.empty()) {
                diagnostics.Error(file, line.Number, "this file holds one text and has no sections");
                continue;
            }
            bool known = false;
            for (auto allowed : sections) known = known || allowed == name;
            if (!known) {
                std::string expected;
                for (auto allowed : sections) expected += (expected.empty() ? "[" : ", [") + std::string(allowed) + "]";
                diagnostics.Error(file, line.Number, "unknown section [" + name + "] (expected " + expected + ")");
                continue;
            }
            bool repeated = false;
            for (const auto& section : result) repeated = repeated || section.Name == name;
            if (repeated) {
                diagnostics.Error(file, line.Number, "section [" + name + "] is given twice");
                continue;
            }
            result.push_back(LocalizedSection{name, line.Number, {}});
            continue;
        }

        open = nullptr;

        std::size_t colon = text.find(':');
        if (colon == std::string::npos) {
            diagnostics.Error(file, line.Number,
                              line.Indented ? "a continued line must follow an entry \"code: text\""
                                            : "expected an entry \"code: text\"");
            continue;
        }
        std::string code(Trim(std::string_view(text).substr(0, colon)));
        auto locale = LocaleIndex(code);
        if (!locale) {
            diagnostics.Error(file, line.Number, "unknown language \"" + code + "\" (expected one of " + LocaleList() + ")");
            continue;
        }
        if (result.empty()) {
            std::string expected;
            for (auto allowed : sections) expected += (expected.empty() ? "[" : " or [") + std::string(allowed) + "]";
            diagnostics.Error(file, line.Number, "an entry before the first section (start with " + expected + ")");
            continue;
        }
        LocalizedEntries& entries = result.back().Entries;
        if (entries.Texts[*locale]) {
            diagnostics.Error(file, line.Number,
                              "language " + code + " is given twice (first on line " +
                                  std::to_string(entries.Lines[*locale]) + ")");
            continue;
        }
        entries.Texts[*locale] = std::string(Trim(std::string_view(text).substr(colon + 1)));
        entries.Lines[*locale] = line.Number;
        open = &entries.Texts[*locale];
    }
    return result;
}

std::optional<LocalizedText> RequireAllLocales(const LocalizedEntries& entries, const fs::path& file,
                                               std::string_view what, Diagnostics& diagnostics) {
    std::string missing;
    LocalizedText text;
    for (std::size_t locale = 0; locale < LocaleCount; ++locale) {
        if (!entries.Texts[locale] || entries.Texts[locale]->empty()) {
            if (!missing.empty()) missing += ", ";
            missing += LocaleCodes[locale];
        } else {
            text[locale] = *entries.Texts[locale];
        }
    }
    if (missing.empty()) return text;
    diagnostics.Error(file, std::string(what) + " has no text in " + missing);
    return std::nullopt;
}

}  // namespace catalog

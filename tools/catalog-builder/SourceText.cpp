#include "SourceText.h"

#include "FileBytes.h"
#include "Hints.h"
#include "Utf8.h"

namespace catalog {
namespace fs = std::filesystem;
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's characters, so it must not outlive them. Text made up of
// spaces and tabs only becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string LocaleList() {
    std::string list;
    for (auto code : LocaleCodes) {
        if (!list.empty()) list += ", ";
        list += code;
    }
    return list;
}

// With the sections "name" and "text" and the separator " or ", this gives "[name] or [text]".
std::string SectionList(const std::vector<std::string_view>& sections, const char* separator) {
    std::string list;
    for (auto allowed : sections)
        list += (list.empty() ? "[" : std::string(separator) + "[") + std::string(allowed) + "]";
    return list;
}

// The longest run of characters without a space or a line break: its length in characters and
// the byte offset it starts at.
struct UnbrokenRun {
    std::size_t Length = 0;
    std::size_t Start = 0;
};

UnbrokenRun LongestUnbrokenRun(std::string_view text) {
    UnbrokenRun longest;
    UnbrokenRun run;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\n') {
            run.Length = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            if (run.Length++ == 0) run.Start = at;
            if (run.Length > longest.Length) longest = run;
        }
    }
    return longest;
}

// The file's line number of the byte at `offset` in a text whose lines start at `starts`.
int LineOfOffset(const std::vector<std::pair<std::size_t, int>>& starts, std::size_t offset, int fallback) {
    int line = fallback;
    for (const auto& [start, number] : starts)
        if (start <= offset) line = number;
    return line;
}

}  // namespace

// An entry such as "de:" with nothing after the colon is present but empty, and does not count.
bool LocalizedEntries::HasAnyText() const {
    for (const auto& text : Texts)
        if (text && !text->empty()) return true;
    return false;
}

std::optional<std::vector<SourceLine>> ReadSourceLines(const fs::path& file, Diagnostics& diagnostics,
                                                       std::uintmax_t maxBytes) {
    FileBytes read = ReadFileBytes(file, maxBytes);
    if (!read.Ok) {
        diagnostics.Error(file, (read.TooLarge ? "is too large a text file: " : "cannot be read: ") + read.Reason);
        return std::nullopt;
    }
    return SourceLinesOf(read.Bytes, file, diagnostics);
}

std::optional<std::vector<SourceLine>> SourceLinesOf(std::string_view content, const fs::path& file,
                                                     Diagnostics& diagnostics) {
    std::string_view rest(content);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);

    std::vector<SourceLine> lines;
    int number = 0;
    bool afterBlank = false;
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
        // Valid UTF-8, but no catalog text can hold it: the database's statements would end there.
        if (raw.find('\0') != std::string_view::npos) {
            diagnostics.Error(file, number,
                              "holds a NUL byte (\\x00), which a catalog text cannot hold; remove it (a file saved "
                              "as UTF-16 is full of them: save it as UTF-8)");
            return std::nullopt;
        }
        if (raw.starts_with('#')) continue;
        std::string_view text = Trim(raw);
        if (text.empty()) {
            afterBlank = true;
            continue;
        }
        lines.push_back(SourceLine{number, std::string(text), IsSpace(raw.front()), afterBlank && !lines.empty()});
        afterBlank = false;
    }
    return lines;
}

std::vector<LocalizedSection> ParseLocalizedEntries(const std::vector<SourceLine>& lines, const fs::path& file,
                                                    const std::vector<std::string_view>& sections,
                                                    Diagnostics& diagnostics) {
    std::vector<LocalizedSection> result;
    if (sections.empty()) result.emplace_back();
    // The entry a continuation line extends. After a bad entry its continuation lines are
    // passed over (`skipEntry`); after a bad header, everything up to the next header
    // (`skipSection`), so that one mistake is reported once.
    std::optional<std::string>* open = nullptr;
    std::vector<std::pair<std::size_t, int>>* openStarts = nullptr;
    bool skipEntry = false;
    bool skipSection = false;
    bool reportedNoSection = false;

    auto fail = [&](int line, std::string message) {
        diagnostics.Error(file, line, std::move(message));
        if (!result.empty() && !skipSection) result.back().Entries.HadErrors = true;
        open = nullptr;
        skipEntry = true;
    };

    for (const SourceLine& line : lines) {
        const std::string& text = line.Text;
        if (line.Indented && open) {
            **open += line.AfterBlank ? "\n\n" : "\n";
            openStarts->emplace_back((*open)->size(), line.Number);
            **open += text;
            continue;
        }
        if (line.Indented && skipEntry) continue;

        if (text.starts_with('[')) {
            open = nullptr;
            skipEntry = false;
            skipSection = true;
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
                std::vector<std::string> candidates(sections.begin(), sections.end());
                auto hint = ClosestName(name, candidates);
                diagnostics.Error(
                    file, line.Number,
                    "unknown section [" + name + "]" +
                        (hint ? "; did you mean [" + *hint + "]?" : " (expected " + SectionList(sections, ", ") + ")"));
                continue;
            }
            bool repeated = false;
            for (const auto& section : result) repeated = repeated || section.Name == name;
            if (repeated) {
                diagnostics.Error(file, line.Number, "section [" + name + "] is given twice");
                continue;
            }
            skipSection = false;
            result.push_back(LocalizedSection{name, line.Number, {}});
            continue;
        }

        open = nullptr;
        skipEntry = false;
        if (skipSection) continue;

        std::size_t colon = text.find(':');
        if (colon == std::string::npos) {
            fail(line.Number, line.Indented ? "a continued line must follow an entry \"code: text\""
                                            : "expected an entry \"code: text\"");
            continue;
        }
        std::string code(Trim(std::string_view(text).substr(0, colon)));
        auto locale = LocaleIndex(code);
        if (!locale) {
            auto hint = LanguageHint(code);
            fail(line.Number,
                 "unknown language \"" + code + "\"" +
                     (hint ? "; did you mean " + std::string(*hint) + "?" : " (expected one of " + LocaleList() + ")"));
            continue;
        }
        if (result.empty()) {
            if (!reportedNoSection)
                diagnostics.Error(
                    file, line.Number,
                    "an entry before the first section (start with " + SectionList(sections, " or ") + ")");
            reportedNoSection = true;
            skipEntry = true;
            continue;
        }
        LocalizedEntries& entries = result.back().Entries;
        if (entries.Texts[*locale]) {
            fail(line.Number,
                 "language " + code + " is given twice (first on line " + std::to_string(entries.Lines[*locale]) + ")");
            continue;
        }
        entries.Texts[*locale] = std::string(Trim(std::string_view(text).substr(colon + 1)));
        entries.Lines[*locale] = line.Number;
        entries.LineStarts[*locale] = {{0, line.Number}};
        open = &entries.Texts[*locale];
        openStarts = &entries.LineStarts[*locale];
    }
    return result;
}

std::optional<LocalizedText> CompleteFromEnglish(const LocalizedEntries& entries, const fs::path& file,
                                                 std::string_view what, Diagnostics& diagnostics,
                                                 std::string* untranslated) {
    const std::size_t english = *LocaleIndex("en");
    if (!entries.Texts[english] || entries.Texts[english]->empty()) {
        if (!entries.HadErrors)
            diagnostics.Error(file, std::string(what) +
                                        " has no text in en; English is required, and shown in every language "
                                        "that has no text of its own");
        return std::nullopt;
    }
    std::string missing;
    LocalizedText text;
    for (std::size_t locale = 0; locale < LocaleCount; ++locale) {
        if (!entries.Texts[locale] || entries.Texts[locale]->empty()) {
            if (!missing.empty()) missing += ", ";
            missing += LocaleCodes[locale];
            text[locale] = *entries.Texts[english];
        } else {
            text[locale] = *entries.Texts[locale];
        }
    }
    if (untranslated) {
        *untranslated = entries.HadErrors ? std::string() : missing;
    } else if (!missing.empty() && !entries.HadErrors) {
        diagnostics.Warning(file,
                            std::string(what) + " has no text in " + missing + "; the English text is shown there");
    }
    return text;
}

void CheckTextSize(const LocalizedEntries& entries, const fs::path& file, std::string_view what, std::size_t maxLength,
                   const SourceLimits& limits, Diagnostics& diagnostics) {
    bool reportedLength = false;
    bool reportedRun = false;
    for (std::size_t locale = 0; locale < LocaleCount; ++locale) {
        if (!entries.Texts[locale]) continue;
        const std::string& text = *entries.Texts[locale];
        const std::string code(LocaleCodes[locale]);
        const std::size_t length = CodePointCount(text);
        if (!reportedLength && length > maxLength) {
            reportedLength = true;
            diagnostics.Warning(file, entries.Lines[locale],
                                std::string(what) + " in " + code + " is " + std::to_string(length) +
                                    " characters long, over the " + std::to_string(maxLength) +
                                    " a catalog text should keep to; the app may cut it short");
        }
        const UnbrokenRun run = LongestUnbrokenRun(text);
        if (!reportedRun && run.Length > limits.UnbrokenRunMaxLength) {
            reportedRun = true;
            diagnostics.Warning(file, LineOfOffset(entries.LineStarts[locale], run.Start, entries.Lines[locale]),
                                std::string(what) + " in " + code + " has " + std::to_string(run.Length) +
                                    " characters without a space; the app has to break such a run inside a word "
                                    "(keep runs to " +
                                    std::to_string(limits.UnbrokenRunMaxLength) + ")");
        }
    }
}

}  // namespace catalog

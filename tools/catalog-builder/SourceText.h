#pragma once
// Reading the text files of catalog source material.
//
// Every text file is UTF-8 (a leading byte-order mark and Windows line ends are accepted). A
// line whose first character is "#" is a comment; blank lines are ignored. Texts in the catalog
// languages are written as entries "code: text", one language a line; a line that starts with
// a space or a tab continues the entry above it on a new line of the same text. Files with more
// than one text group their entries under "[section]" header lines.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostics.h"
#include "Locales.h"

namespace catalog {

struct SourceLine {
    int Number = 0;         // 1-based line number in the file
    std::string Text;       // without the line end; trimmed of spaces on both sides
    bool Indented = false;  // the raw line started with a space or a tab
};

// The meaningful lines of `file` (comments and blank lines dropped). An unreadable file, or one
// that is not valid UTF-8, is reported as an error (with the first bad line) and gives none.
std::optional<std::vector<SourceLine>> ReadSourceLines(const std::filesystem::path& file, Diagnostics& diagnostics);

// The entries of one text: per language its text (none when the file has no entry for it) and
// the line of the entry.
struct LocalizedEntries {
    std::array<std::optional<std::string>, LocaleCount> Texts;
    std::array<int, LocaleCount> Lines{};

    // True when at least one language has a non-empty text.
    bool HasAnyText() const;
};

struct LocalizedSection {
    std::string Name;  // without the brackets; empty for entries of a file without sections
    int Line = 0;      // line of the header; 0 without sections
    LocalizedEntries Entries;
};

// Parses entries. With `sections` empty the file holds one text and may have no header; else
// every entry must sit below a header whose name is one of `sections`, each header at most
// once. Errors (unknown language, a language given twice, a line that is not an entry, ...)
// are reported with their line; the sections read so far are returned anyway.
std::vector<LocalizedSection> ParseLocalizedEntries(const std::vector<SourceLine>& lines,
                                                    const std::filesystem::path& file,
                                                    const std::vector<std::string_view>& sections,
                                                    Diagnostics& diagnostics);

// The text when every language has a non-empty one; otherwise reports "<what> has no text in
// de, uk" as an error of `file` and gives none.
std::optional<LocalizedText> RequireAllLocales(const LocalizedEntries& entries, const std::filesystem::path& file,
                                               std::string_view what, Diagnostics& diagnostics);

}  // namespace catalog

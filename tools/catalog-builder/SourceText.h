#pragma once
// Reading the text files of catalog source material.
//
// Every text file is UTF-8 (a leading byte-order mark and Windows line ends are accepted). A
// line whose first character is "#" is a comment; blank lines are ignored between entries.
// Texts in the catalog languages are written as entries "code: text", one language a line; a
// line that starts with a space or a tab continues the entry above it on a new line of the same
// text, and a blank line between two lines of an entry starts a new paragraph (the text keeps
// an empty line there). Files with more than one text group their entries under "[section]"
// header lines.
//
// One mistake gives one error: the lines that belong to a bad entry or below a bad section
// header are passed over rather than reported again.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Diagnostics.h"
#include "Locales.h"
#include "SourceLimits.h"

namespace catalog {

struct SourceLine {
    int Number = 0;           // 1-based line number in the file
    std::string Text;         // without the line end; trimmed of spaces on both sides
    bool Indented = false;    // the raw line started with a space or a tab
    bool AfterBlank = false;  // a blank line came between this line and the meaningful one before
};

// The meaningful lines of `file` (comments and blank lines dropped). An unreadable file, one
// over `maxBytes`, or one that is not valid UTF-8 or holds a NUL byte, is reported as an error
// (with the first bad line) and gives none.
std::optional<std::vector<SourceLine>> ReadSourceLines(const std::filesystem::path& file, Diagnostics& diagnostics,
                                                       std::uintmax_t maxBytes = SourceLimits{}.TextFileMaxBytes);

// The meaningful lines of `content`, the bytes of `file`. Content that is not valid UTF-8, or
// holds a NUL byte, is reported as an error at its first bad line and gives none.
std::optional<std::vector<SourceLine>> SourceLinesOf(std::string_view content, const std::filesystem::path& file,
                                                     Diagnostics& diagnostics);

// The entries of one text: per language its text (none when the file has no entry for it) and
// the line of the entry.
struct LocalizedEntries {
    std::array<std::optional<std::string>, LocaleCount> Texts;
    std::array<int, LocaleCount> Lines{};
    // Per language, where each source line of the text starts: its byte offset in the text and
    // its line number in the file, in order (the entry's own line first).
    std::array<std::vector<std::pair<std::size_t, int>>, LocaleCount> LineStarts;
    bool HadErrors = false;  // an entry of this text was reported as an error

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
// are reported with their line, with a hint where one fits ("did you mean en?"); the sections
// read so far are returned anyway.
std::vector<LocalizedSection> ParseLocalizedEntries(const std::vector<SourceLine>& lines,
                                                    const std::filesystem::path& file,
                                                    const std::vector<std::string_view>& sections,
                                                    Diagnostics& diagnostics);

// The text in every language, when it has an English one: a language without a text gets the
// English one, with one warning for the whole text naming the languages filled ("<what> has no
// text in de, uk; the English text is shown there"). Without English it reports an error and
// gives none. Texts whose entries had errors get no warning: the build fails anyway. With
// `untranslated` given, the languages filled ("de, uk") are put there instead of warned about,
// for a caller that makes one warning of several texts.
std::optional<LocalizedText> CompleteFromEnglish(const LocalizedEntries& entries, const std::filesystem::path& file,
                                                 std::string_view what, Diagnostics& diagnostics,
                                                 std::string* untranslated = nullptr);

// Warns once for the text when one of its given texts is longer than `maxLength` characters (at
// the line of the first language concerned), and once when one holds a run of more than
// `limits.UnbrokenRunMaxLength` characters without a space (at the line the run is on): the app
// may cut the first short and has to break the second inside a word.
void CheckTextSize(const LocalizedEntries& entries, const std::filesystem::path& file, std::string_view what,
                   std::size_t maxLength, const SourceLimits& limits, Diagnostics& diagnostics);

}  // namespace catalog

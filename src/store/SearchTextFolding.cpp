#include "store/SearchTextFolding.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/text/Utf8.h"

namespace app {
namespace {

#include "store/SearchTextFoldingTables.inc"

constexpr char32_t Separator = 0x20;
constexpr char32_t MultiLetter = 0xFFFF;
constexpr char32_t Dropped = 0;

struct FoldRange {
    char32_t First;
    const char32_t* Table;
    std::size_t Size;
};

constexpr FoldRange Ranges[] = {
    {0x00A0, Fold00A0, std::size(Fold00A0)},
    {0x0370, Fold0370, std::size(Fold0370)},
    {0x0400, Fold0400, std::size(Fold0400)},
    {0x1E00, Fold1E00, std::size(Fold1E00)},
};

std::string_view MultiLetterFolding(char32_t cp) {
    switch (cp) {
        case 0x00DF:
        case 0x1E9E:
            return "ss";
        case 0x00C6:
        case 0x00E6:
            return "ae";
        case 0x0152:
        case 0x0153:
            return "oe";
        case 0x0132:
        case 0x0133:
            return "ij";
        case 0x00DE:
        case 0x00FE:
            return "th";
        default:
            return " ";
    }
}

// Decodes one code point at `i` and advances `i`; an invalid sequence gives 0xFFFD and advances
// by one byte.
char32_t Decode(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto continuation = [&](std::size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    int length = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        const int c = continuation(static_cast<std::size_t>(k));
        if (c < 0) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | static_cast<char32_t>(c);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

// Writes `cp` as UTF-8 at `out` and returns the end.
char* Encode(char32_t cp, char* out) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// The folding of each ASCII character: digits and lower-case letters themselves, upper-case
// letters lower-cased, everything else a separator.
constexpr std::array<char, 0x80> AsciiFolding = [] {
    std::array<char, 0x80> table{};
    for (int c = 0; c < 0x80; ++c) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))
            table[c] = static_cast<char>(c);
        else if (c >= 'A' && c <= 'Z')
            table[c] = static_cast<char>(c - 'A' + 'a');
        else
            table[c] = ' ';
    }
    return table;
}();

// The most bytes the folding of one code point takes (a multi-letter folding or UTF-8).
constexpr std::size_t MaxFoldedBytes = 4;

}  // namespace

std::string FoldSearchText(std::string_view text) {
    std::string out;
    FoldSearchText(text, out);
    return out;
}

void FoldSearchText(std::string_view text, std::string& out) {
    // The catalog builder folds every text of the catalog: the output is written through a
    // pointer into room made beforehand rather than appended byte by byte. An ASCII character
    // folds to one byte, any other code point to at most MaxFoldedBytes; before each of the
    // latter the room left is made at least that plus a byte for every byte still to read, so
    // that the ASCII after it fits whatever the foldings before it took.
    out.resize(text.size() + MaxFoldedBytes);
    char* write = out.data();
    std::size_t i = 0;
    while (i < text.size()) {
        // The common case, a run of ASCII, without decoding.
        while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
            *write++ = AsciiFolding[static_cast<unsigned char>(text[i++])];
        if (i == text.size()) break;
        const std::size_t needed = text.size() - i + MaxFoldedBytes;
        if (static_cast<std::size_t>(out.data() + out.size() - write) < needed) {
            const std::size_t written = static_cast<std::size_t>(write - out.data());
            out.resize(written + needed);
            write = out.data() + written;
        }
        const char32_t cp = Decode(text, i);
        if (cp == 0xFFFD || (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x3000 && cp <= 0x303F) ||
            (cp >= 0xFF00 && cp <= 0xFF0F)) {
            *write++ = ' ';
            continue;
        }
        if ((cp >= 0x0300 && cp <= 0x036F) || (cp >= 0xFE00 && cp <= 0xFE0F)) continue;  // combining marks
        char32_t folded = cp;
        for (const FoldRange& range : Ranges) {
            if (cp >= range.First && cp < range.First + range.Size) {
                folded = range.Table[cp - range.First];
                break;
            }
        }
        if (folded == MultiLetter) {
            const std::string_view letters = MultiLetterFolding(cp);
            write = std::copy(letters.begin(), letters.end(), write);
        } else if (folded == Separator) {
            *write++ = ' ';
        } else if (folded != Dropped) {
            write = Encode(folded, write);
        }
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

std::vector<std::string> SearchWords(std::string_view query) {
    std::vector<std::string> words;
    const std::string folded = FoldSearchText(query);
    std::size_t i = 0;
    while (i < folded.size()) {
        while (i < folded.size() && folded[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < folded.size() && folded[i] != ' ') ++i;
        if (i > start) words.emplace_back(folded, start, i - start);
    }
    return words;
}

namespace {

// `word` as an FTS5 string, quotes doubled, with the prefix star when `prefix`.
void AppendWord(std::string& expression, std::string_view word, bool prefix) {
    if (!expression.empty()) expression += ' ';
    expression += '"';
    for (char c : word) {
        if (c == '"') expression += '"';
        expression += c;
    }
    expression += prefix ? "\"*" : "\"";
}

std::string_view FirstCodePoints(std::string_view word, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < word.size() && n < count; ++n) {
        ++i;
        while (i < word.size() && (static_cast<unsigned char>(word[i]) & 0xC0) == 0x80) ++i;
    }
    return word.substr(0, i);
}

}  // namespace

std::string SearchMatchExpression(const std::vector<std::string>& words, std::size_t prefixLength) {
    std::string expression;
    for (const std::string& word : words)
        AppendWord(expression, prefixLength ? FirstCodePoints(word, prefixLength) : std::string_view(word), true);
    return expression;
}

std::string SearchWholeWordsExpression(const std::vector<std::string>& words) {
    std::string expression;
    for (std::size_t w = 0; w < words.size(); ++w) AppendWord(expression, words[w], w + 1 == words.size());
    return expression;
}

std::u32string SearchCodePoints(std::string_view word) {
    std::u32string out;
    for (std::size_t i = 0; i < word.size(); i = engine::utf8::Next(word, i)) out += engine::utf8::Decode(word, i);
    return out;
}

bool OneSlipApart(const std::u32string& a, const std::u32string& b) {
    if (a == b) return false;
    const std::u32string& shorter = a.size() <= b.size() ? a : b;
    const std::u32string& longer = a.size() <= b.size() ? b : a;
    if (longer.size() - shorter.size() > 1) return false;
    std::size_t first = 0;
    while (first < shorter.size() && shorter[first] == longer[first]) ++first;
    if (shorter.size() != longer.size()) return shorter.compare(first, std::u32string::npos, longer, first + 1) == 0;
    if (shorter.compare(first + 1, std::u32string::npos, longer, first + 1) == 0) return true;
    return first + 1 < shorter.size() && shorter[first] == longer[first + 1] && shorter[first + 1] == longer[first] &&
           shorter.compare(first + 2, std::u32string::npos, longer, first + 2) == 0;
}

}  // namespace app

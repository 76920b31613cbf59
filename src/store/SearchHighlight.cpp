#include "store/SearchHighlight.h"

#include <algorithm>

#include "store/SearchIndexSchema.h"
#include "store/SearchTextFolding.h"

namespace app {
namespace {

std::u32string CodePointsOf(std::string_view word) {
    std::u32string out;
    for (std::size_t i = 0; i < word.size();) {
        const auto b = static_cast<unsigned char>(word[i]);
        const int length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        char32_t cp = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < word.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(word[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// A letter replaced, dropped, added, or two neighbours swapped.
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

std::size_t CodePointLength(std::string_view text, std::size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t length = b < 0x80             ? 1
                               : (b & 0xE0) == 0xC0 ? 2
                               : (b & 0xF0) == 0xE0 ? 3
                               : (b & 0xF8) == 0xF0 ? 4
                                                    : 1;
    return std::min(length, text.size() - i);
}

}  // namespace

SearchHighlighter::SearchHighlighter(std::string_view query) : _words(SearchWords(query)) {
    for (std::string_view code : SearchIndexSchema::LocaleCodes) _stemmers.emplace_back(code);
    for (const std::string& word : _words) {
        std::vector<std::string> tokens;
        for (SearchStemmer& stemmer : _stemmers) tokens.emplace_back(SearchToken(word, stemmer));
        _tokens.push_back(std::move(tokens));
    }
}

bool SearchHighlighter::Meets(const std::string& folded) {
    std::u32string letters;
    for (std::size_t w = 0; w < _words.size(); ++w) {
        const std::string& word = _words[w];
        if (folded.starts_with(word)) return true;
        for (std::size_t l = 0; l < _stemmers.size(); ++l)
            if (SearchToken(folded, _stemmers[l]) == _tokens[w][l]) return true;
        if (HasSearchDigit(word)) continue;
        const std::u32string typed = CodePointsOf(word);
        if (typed.size() < SearchIndexSchema::TypoMinimumLength) continue;
        if (letters.empty()) letters = CodePointsOf(folded);
        if (OneSlipApart(typed, letters)) return true;
    }
    return false;
}

std::vector<std::pair<std::size_t, std::size_t>> SearchHighlighter::MatchedWords(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    if (_words.empty()) return ranges;
    // The text's words as folding splits them, each with its bytes in `text`: a character that
    // folds to a space ends a word, one that folds to nothing (a combining mark) belongs to it.
    std::string folded, one;
    std::size_t begin = 0, end = 0;
    auto close = [&] {
        if (!folded.empty() && Meets(folded)) ranges.emplace_back(begin, end);
        folded.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CodePointLength(text, i);
        FoldSearchText(text.substr(i, length), one);
        if (one.find(' ') != std::string::npos) {
            close();
        } else if (!one.empty() || !folded.empty()) {
            if (folded.empty()) begin = i;
            folded += one;
            end = i + length;
        }
        i += length;
    }
    close();
    return ranges;
}

}  // namespace app

/*
 * Finds the words of a text that a query meets and reports them as byte ranges of the original
 * text. The constructor prepares the query once, as folded words and their token in each language;
 * MatchedWords then splits a text into folded words and asks Meets about each. Meets tries the
 * cheap prefix test first, then the tokens, then the one-slip comparison.
 */
#include "store/SearchHighlight.h"

#include "engine/text/Utf8.h"
#include "store/SearchIndexSchema.h"
#include "store/SearchTextFolding.h"

namespace app {

SearchHighlighter::SearchHighlighter(std::string_view query) : _words(SearchWords(query)) {
    for (std::string_view code : SearchIndexSchema::LocaleCodes) _stemmers.emplace_back(code);
    for (const std::string& word : _words) {
        std::vector<std::string> tokens;
        // Filled in the order of _stemmers, so _tokens[w][l] is word w in language l, which is how
        // Meets pairs them.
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
        // A word with a digit or a short one skips just the slip test; the remaining query words
        // are still tried.
        if (HasSearchDigit(word)) continue;
        const std::u32string typed = SearchCodePoints(word);
        if (typed.size() < SearchIndexSchema::TypoMinimumLength) continue;
        // Decoded at the first query word that needs it and reused for the others.
        if (letters.empty()) letters = SearchCodePoints(folded);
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
        // Folding one character at a time keeps the byte positions of `text`, which folding the
        // whole text would lose. For "Big castle" and the query "cast", the space at 3 closes
        // "big", the next word begins at 4 and ends at 10, and the range is (4, 10): the whole
        // word, not just the typed part.
        const std::size_t length = engine::utf8::Next(text, i) - i;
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
    // The last word has no space after it to close it.
    close();
    return ranges;
}

}  // namespace app

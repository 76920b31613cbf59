#pragma once
// Which words of a shown text a search query met, so that a result can mark them: the same
// folding, stems and slips as the index (store/SearchIndexSchema.h), applied to one text on the
// calling thread. A word of the text is met by a query word that begins it, that has the same
// token in one of the catalog's languages ("castles" and "castle"), or, for query words of
// SearchIndexSchema::TypoMinimumLength letters or more without a digit, that is one slip from it.
//
// Not thread-safe (it holds the stemmers): one per query, on one thread.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/SearchStemming.h"

namespace app {

class SearchHighlighter {
public:
    explicit SearchHighlighter(std::string_view query);

    // The byte ranges [first, second) of the words of `text` that the query meets, in order.
    std::vector<std::pair<std::size_t, std::size_t>> MatchedWords(std::string_view text);

private:
    bool Meets(const std::string& folded);

    std::vector<std::string> _words;
    std::deque<SearchStemmer> _stemmers;            // one per catalog language
    std::vector<std::vector<std::string>> _tokens;  // per word, its token in each language
};

}  // namespace app

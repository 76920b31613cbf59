#pragma once
// Word endings for search: each catalog language that has a Snowball stemmer (libstemmer) reduces
// a folded word to its stem, in the index the builder writes and in the query, so that "castles"
// meets "castle" and "кошки" meets "кошка". Polish and Ukrainian have no stemmer there; their
// words match as folded, by prefix, as everywhere.
//
// The index keeps only the stems (a word and its stem are never both there); the words
// themselves are listed once per language beside them, for the prefixes typed and for slips.
// Both sides stem the word folded by FoldSearchText, so they always agree; the stemmers meet a
// word without its diacritics (a Turkish "ları" as "lari"), which costs some endings, not matches.
//
// A SearchStemmer is not thread-safe: one per thread (or per query).

#include <memory>
#include <string>
#include <string_view>

struct sb_stemmer;

namespace app {

class SearchStemmer {
public:
    // The stemmer of a catalog locale code; one that stems nothing for a language without one.
    explicit SearchStemmer(std::string_view localeCode);
    ~SearchStemmer();
    SearchStemmer(const SearchStemmer&) = delete;
    SearchStemmer& operator=(const SearchStemmer&) = delete;

    bool Stems() const { return _stemmer != nullptr; }
    // The stem of a folded word: the word itself when it has no ending to drop or the language no
    // stemmer. Valid until the next call.
    std::string_view Stem(std::string_view word);

private:
    sb_stemmer* _stemmer = nullptr;
};

// Whether a folded word has a digit: such a word (a number, a version, "1x1") is kept and looked
// up as it is, never stemmed, and never read with a slip (a wrong digit is another number).
bool HasSearchDigit(std::string_view word);

// The token the index keeps for a folded word: its stem, or the word itself when it has a digit.
// Valid until the stemmer's next call.
std::string_view SearchToken(std::string_view word, SearchStemmer& stemmer);

}  // namespace app

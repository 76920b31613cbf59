/*
 * Picks a Snowball stemmer by locale code once, at construction, and runs words through it.
 * SearchToken decides whether a word reaches Stem at all. Whenever no stem can be had, the
 * caller's own view comes back.
 */
#include "store/SearchStemming.h"

#include <libstemmer.h>

#include <array>
#include <utility>

namespace app {
namespace {

// The catalog's languages that Snowball has a stemmer for, by their Snowball names.
constexpr std::array<std::pair<std::string_view, const char*>, 9> SnowballAlgorithms{{
    {"en", "english"},
    {"fr", "french"},
    {"de", "german"},
    {"id", "indonesian"},
    {"it", "italian"},
    {"pt", "portuguese"},
    {"ru", "russian"},
    {"es", "spanish"},
    {"tr", "turkish"},
}};

}  // namespace

SearchStemmer::SearchStemmer(std::string_view localeCode) {
    // The codes are distinct, so at most one stemmer is allocated; "pl" matches none and leaves
    // _stemmer null.
    for (const auto& [code, algorithm] : SnowballAlgorithms)
        if (code == localeCode) _stemmer = sb_stemmer_new(algorithm, "UTF_8");
}

SearchStemmer::~SearchStemmer() {
    if (_stemmer) sb_stemmer_delete(_stemmer);
}

std::string_view SearchStemmer::Stem(std::string_view word) {
    if (!_stemmer || word.empty()) return word;
    const sb_symbol* stem =
        sb_stemmer_stem(_stemmer, reinterpret_cast<const sb_symbol*>(word.data()), static_cast<int>(word.size()));
    if (!stem) return word;  // out of memory: the word as it is
    // These bytes belong to the stemmer, which reuses them on its next call; the length is that of
    // the latest stem.
    return {reinterpret_cast<const char*>(stem), static_cast<std::size_t>(sb_stemmer_length(_stemmer))};
}

bool HasSearchDigit(std::string_view word) {
    for (char c : word)
        if (c >= '0' && c <= '9') return true;
    return false;
}

std::string_view SearchToken(std::string_view word, SearchStemmer& stemmer) {
    if (HasSearchDigit(word)) return word;
    const std::string_view stem = stemmer.Stem(word);
    // An empty stem would leave no token to match.
    return stem.empty() ? word : stem;
}

}  // namespace app

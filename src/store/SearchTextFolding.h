#pragma once
// The one folding of text for search, used when the catalog builder writes the search index and
// when the app turns what the user typed into an index query, so that both sides meet on the same
// words whatever the case, the accents or the keyboard layout.
//
// Folding lower-cases and drops diacritics in the scripts of the catalog's languages (Latin,
// Cyrillic, and Greek for good measure): "Ł" and "ł" become "l", "İ", "I" and "ı" become "i",
// "ß" becomes "ss", "ç" becomes "c", "Ё" becomes "е". "й" and "ї" stay letters of their own, as
// they are on every Russian and Ukrainian keyboard. Combining marks are dropped, so decomposed
// input folds like composed input. Every character that is neither a letter nor a digit in those
// scripts, ASCII punctuation and the general punctuation block included, becomes a space; other
// scripts pass through unchanged. Invalid UTF-8 bytes become spaces.
//
// The index's tokenizer ("ascii") splits on exactly those spaces and on ASCII punctuation, which
// folding has already turned into spaces, so a folded word is always one index token.

#include <string>
#include <string_view>
#include <vector>

namespace app {

// `text` folded as above; words keep their order, separators become single spaces in no
// particular number (callers split on them).
std::string FoldSearchText(std::string_view text);
// The same into `out`, whose old content is dropped and whose storage is reused.
void FoldSearchText(std::string_view text, std::string& out);

// The folded words of a query, in order, without empty ones.
std::vector<std::string> SearchWords(std::string_view query);

// The code points of a folded word (engine::utf8::Decode, one by one).
std::u32string SearchCodePoints(std::string_view word);
// Whether `a` and `b` are one slip apart: a letter replaced, dropped, added, or two neighbours
// swapped (equal words are not).
bool OneSlipApart(const std::u32string& a, const std::u32string& b);

// An FTS5 query that matches rows in which every word of `words` begins a token: each word is
// quoted as an FTS string (quotes doubled) and followed by the prefix star, so nothing typed is
// ever read as query syntax. Empty when `words` is empty.
// `prefixLength` (code points, 0: no limit) cuts longer words to that length first, so that an
// index with prefix indexes up to that length reads every word as one streamed token list.
std::string SearchMatchExpression(const std::vector<std::string>& words, std::size_t prefixLength = 0);

// The same for texts where only the word being typed -- the last -- is a prefix and the words
// before it must be whole words.
std::string SearchWholeWordsExpression(const std::vector<std::string>& words);

}  // namespace app

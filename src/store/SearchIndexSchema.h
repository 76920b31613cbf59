#pragma once
// The search index: a separate SQLite file packaged beside the catalog (the catalog database keeps
// its own schema), written by the catalog builder and read by the app's search.
//
// One contentless FTS5 table per text and language -- name_en ... name_uk, description_en ...
// description_uk, category_en ... category_uk (per add-on, the names of its categories) -- one row
// per add-on that has that text (rowid = the add-on's id), so that a query in one language reads
// that language's token lists only. A row's single column is its text folded by FoldSearchText,
// each word replaced by its token (SearchToken: the word's stem in that language, a word with a
// digit as it is). The "ascii" tokenizer splits on the spaces folding leaves, so every token is
// one index token. The tables keep only rowids (no copy of the texts, no column sizes, no
// positions): the app asks them for nothing else. Prefix indexes of up to IndexedPrefixLength
// letters serve the short prefixes typed; a longer one is looked up in `words`.
//
// words: every digit-free folded word of the catalog's texts, once per language (its index in
// LocaleCodes), with its token there and the kinds of text it occurs in (bit 1 << TextKind). A
// typed prefix becomes the tokens of the words it begins, each read as one streamed token list,
// instead of a prefix query that merges every list it begins before returning the first row.
//
// typo_keys, for the words typed with one slip: every distinct word of `words` of at least
// TypoMinimumLength - 1 letters, under itself and under each of its one-letter deletions
// (key, word). A query word's neighbours at edit distance one are among the words filed under the
// word or its own deletions -- a handful of index lookups instead of a scan of the vocabulary.
//
// PRAGMA user_version is Version; the app refuses an index of another version, so an index
// written by an older builder is never read with the wrong tables.

#include <array>
#include <string>
#include <string_view>

#include "base/CatalogLanguages.h"

namespace app {

struct SearchIndexSchema {
    // The packaged-asset key of the index, and its file name in the data folder's "v2" folder.
    static constexpr const char* FileKey = "v2/search.db";

    // The catalog's locale codes, in the order of the localization table's columns.
    static constexpr const auto& LocaleCodes = CatalogLanguageCodes;

    static std::string NameTable(std::string_view locale) { return "name_" + std::string(locale); }
    static std::string DescriptionTable(std::string_view locale) { return "description_" + std::string(locale); }
    static std::string CategoryTable(std::string_view locale) { return "category_" + std::string(locale); }

    // Raised whenever the tables or what they keep change.
    static constexpr int Version = 3;

    static constexpr const char* TypoTable = "typo_keys";
    // The shortest query word (code points) that is looked up with a slip.
    static constexpr std::size_t TypoMinimumLength = 5;
    static constexpr const char* CreateTypoTableCommand =
        "CREATE TABLE typo_keys(key TEXT NOT NULL, word TEXT NOT NULL, PRIMARY KEY(key, word)) WITHOUT ROWID";

    // The kinds of text, in the order of the bits of words.kinds.
    enum class TextKind { Name = 0, Description = 1, Category = 2 };
    static constexpr int TextKindCount = 3;
    static std::string TableOf(TextKind kind, std::string_view locale) {
        switch (kind) {
            case TextKind::Name:
                return NameTable(locale);
            case TextKind::Category:
                return CategoryTable(locale);
            case TextKind::Description:
                break;
        }
        return DescriptionTable(locale);
    }

    static constexpr const char* WordsTable = "words";
    static constexpr const char* CreateWordsTableCommand =
        "CREATE TABLE words(word TEXT NOT NULL, language INTEGER NOT NULL, token TEXT NOT NULL, kinds INTEGER NOT "
        "NULL, PRIMARY KEY(word, language)) WITHOUT ROWID";

    // The longest prefix the tables index (code points); a longer typed prefix is looked up in
    // `words`.
    static constexpr std::size_t IndexedPrefixLength = 3;

    // The statement that creates one table.
    static std::string CreateTableCommand(const std::string& table) {
        return "CREATE VIRTUAL TABLE " + table +
               " USING fts5(text, content='', columnsize=0, tokenize='ascii', detail=none, prefix='1 2 3')";
    }
};

}  // namespace app

#pragma once
// The search index: a separate SQLite file packaged beside the catalog (the catalog database keeps
// its own schema), written by the catalog builder and read by the app's search.
//
// One contentless FTS5 table per text and language -- name_en ... name_uk, description_en ...
// description_uk, one row per add-on that has that text (rowid = the add-on's id), its single
// column the text folded by FoldSearchText -- so that a query in one language reads that
// language's token lists only. The "ascii" tokenizer splits the folded text on the spaces folding
// leaves, so every folded word of a query is exactly one token. The tables keep only rowids
// (no copy of the texts, no column sizes): the app asks them for nothing else. The name tables,
// which every keystroke reads, keep prefix indexes for the first eight letters of each word, so
// that a typed prefix reads one token list as it streams instead of merging the lists of every
// word it begins (which FTS5 does for a prefix without an index before returning the first row).
// The description tables, read only when the names give too few results, keep shorter ones.
//
// Each text is kept as its folded words followed by the stems (store/SearchStemming.h) of those
// that have an ending to drop, so a query word meets a text by its prefix as typed or by its stem.
// category_en ... category_uk hold, per add-on, the names of its categories, like a name.
//
// typo_keys, for the words typed with one slip: every folded word of the catalog's texts of at
// least TypoMinimumLength - 1 letters, under itself and under each of its one-letter deletions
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
    static constexpr int Version = 2;

    static constexpr const char* TypoTable = "typo_keys";
    // The shortest query word (code points) that is looked up with a slip.
    static constexpr std::size_t TypoMinimumLength = 5;
    static constexpr const char* CreateTypoTableCommand =
        "CREATE TABLE typo_keys(key TEXT NOT NULL, word TEXT NOT NULL, PRIMARY KEY(key, word)) WITHOUT ROWID";

    // The longest prefix the name tables index (code points): a longer typed word is looked up by
    // its first letters, as a prefix of that length.
    static constexpr std::size_t NamePrefixLength = 8;

    // The statement that creates one table.
    static std::string CreateTableCommand(const std::string& table, bool isNameTable) {
        return "CREATE VIRTUAL TABLE " + table + " USING fts5(text, content='', columnsize=0, tokenize='ascii', " +
               (isNameTable ? "detail=none, prefix='1 2 3 4 5 6 7 8'" : "detail=column, prefix='1 2'") + ")";
    }
};

}  // namespace app

#pragma once
// The search index: a separate SQLite file packaged beside the catalog (the catalog database keeps
// its own schema), written by the catalog builder and read by the app's search.
//
// One contentless FTS5 table, "search", with one row per add-on (rowid = the add-on's id) and one
// column per text and language: name_en ... name_uk, then description_en ... description_uk, in
// the order of the catalog's locale columns. The columns hold FoldSearchText of the texts, and
// the "ascii" tokenizer splits them on the spaces folding leaves, so every folded word of a query
// is exactly one token of the index. The table keeps only the inverted index (no copy of the
// texts, no column sizes): the app asks it for rowids and nothing else.

#include <array>
#include <string>
#include <string_view>

namespace app {

struct SearchIndexSchema {
    // The packaged-asset key of the index, and its file name in the data folder's "v2" folder.
    static constexpr const char* FileKey = "v2/search.db";
    static constexpr const char* TableName = "search";

    // The catalog's locale codes, in the order of the localization table's columns.
    static constexpr std::array<std::string_view, 11> LocaleCodes{"en", "fr", "de", "id", "pl", "pt",
                                                                 "ru", "es", "it", "tr", "uk"};

    static std::string NameColumn(std::string_view locale) { return "name_" + std::string(locale); }
    static std::string DescriptionColumn(std::string_view locale) { return "description_" + std::string(locale); }

    // Every name column (or every description column), separated by spaces, as a column filter
    // lists them.
    static std::string AllNameColumns() { return Joined("name_"); }
    static std::string AllDescriptionColumns() { return Joined("description_"); }

    // The statement that creates the table. Prefix indexes for one and two letters keep the
    // first letters of a query, which match the most words, as quick as the later ones.
    static std::string CreateTableCommand() {
        return "CREATE VIRTUAL TABLE search USING fts5(" + Joined("name_", ", ") + ", " +
               Joined("description_", ", ") +
               ", content='', columnsize=0, detail=column, tokenize='ascii', prefix='1 2')";
    }

private:
    static std::string Joined(std::string_view prefix, std::string_view separator = " ") {
        std::string text;
        for (std::string_view code : LocaleCodes) {
            if (!text.empty()) text += separator;
            text += prefix;
            text += code;
        }
        return text;
    }
};

}  // namespace app

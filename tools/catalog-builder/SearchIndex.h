#pragma once
// Writing the search index of a catalog (see store/SearchIndexSchema.h): every add-on's name and
// description in all eleven languages, folded by FoldSearchText, into a contentless FTS5 table of
// its own file beside the catalog database.

#include <filesystem>

namespace catalog {

// Reads the add-ons and their texts from the finished catalog database `catalogDatabase` and
// writes the index into `indexFile`, replacing a file already there. Returns the number of
// add-ons indexed. Throws std::runtime_error with SQLite's message when either file cannot be
// read or written.
int WriteSearchIndex(const std::filesystem::path& catalogDatabase, const std::filesystem::path& indexFile);

// The index file's place beside `catalogDatabase` (OUT/v2/objectsList.db -> OUT/v2/search.db).
std::filesystem::path SearchIndexPathBeside(const std::filesystem::path& catalogDatabase);

// WriteSearchIndex into that place.
inline int WriteSearchIndexBeside(const std::filesystem::path& catalogDatabase) {
    return WriteSearchIndex(catalogDatabase, SearchIndexPathBeside(catalogDatabase));
}

}  // namespace catalog

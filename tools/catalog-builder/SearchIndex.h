#pragma once
// Writing the search index of a catalog (see store/SearchIndexSchema.h): every add-on's name,
// description and category names in all eleven languages, folded by FoldSearchText and stemmed,
// into contentless FTS5 tables of a file of its own beside the catalog database. The languages
// are written on threads; the file is the same, byte for byte, whatever order they finish in.

#include <filesystem>

namespace catalog {

// Reads the add-ons and their texts from the finished catalog database `catalogDatabase` and
// writes the index into `indexFile`, replacing a file already there. Returns the number of
// add-ons indexed. Throws std::runtime_error with SQLite's message when either file cannot be
// read or written. `threads`: how many threads write (0: one per core).
int WriteSearchIndex(const std::filesystem::path& catalogDatabase, const std::filesystem::path& indexFile,
                     unsigned threads = 0);

// The index file's place beside `catalogDatabase` (OUT/v2/objectsList.db -> OUT/v2/search.db).
std::filesystem::path SearchIndexPathBeside(const std::filesystem::path& catalogDatabase);

// WriteSearchIndex into that place.
inline int WriteSearchIndexBeside(const std::filesystem::path& catalogDatabase) {
    return WriteSearchIndex(catalogDatabase, SearchIndexPathBeside(catalogDatabase));
}

}  // namespace catalog

#pragma once
// files.db: the files of a published catalog, one row per key the catalog database names (an
// add-on's file, its preview, its screenshots, a category's picture): its size and SHA-256. It
// is published beside the catalog and the search index, so that a client knows what every file
// it may fetch weighs and hashes to, and fetches it from the site as files/<sha256>.

namespace app {

struct CatalogFilesSchema {
    static constexpr const char* TableName = "files";
    static constexpr const char* CreateTableCommand =
        "CREATE TABLE IF NOT EXISTS files(key TEXT PRIMARY KEY NOT NULL, size INTEGER NOT NULL, "
        "sha256 TEXT NOT NULL) WITHOUT ROWID";
    static constexpr const char* SelectFileCommand = "SELECT size, sha256 FROM files WHERE key = ?";
};

}  // namespace app

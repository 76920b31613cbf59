#include "SearchIndex.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "store/SearchIndexSchema.h"
#include "store/SearchTextFolding.h"

namespace catalog {
namespace fs = std::filesystem;
using app::SearchIndexSchema;

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error("the search index could not be written: " + what + ": " +
                             (db ? sqlite3_errmsg(db) : "out of memory"));
}

Database Open(const fs::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) Fail(raw, file.string());
    return db;
}

void Execute(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db, sql);
}

Statement Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) Fail(db, sql);
    return Statement(raw);
}

// Every add-on with its name texts and then its description texts, in the locale columns' order.
std::string SelectTextsCommand() {
    std::string sql = "SELECT addons.id";
    for (const char* alias : {"name", "description"})
        for (std::string_view code : SearchIndexSchema::LocaleCodes)
            sql += std::string(", ") + alias + "." + std::string(code) + "_locale";
    sql += " FROM addons LEFT JOIN localization AS name ON name.id = addons.addon_name_localization_id"
           " LEFT JOIN localization AS description ON description.id = addons.descrtiption_localization_id";
    return sql;
}

std::string InsertRowCommand(int columnCount) {
    std::string sql = "INSERT INTO search(rowid";
    for (const char* prefix : {"name_", "description_"})
        for (std::string_view code : SearchIndexSchema::LocaleCodes) sql += std::string(", ") + prefix + std::string(code);
    sql += ") VALUES(?";
    for (int i = 0; i < columnCount; ++i) sql += ", ?";
    return sql + ")";
}

}  // namespace

fs::path SearchIndexPathBeside(const fs::path& catalogDatabase) {
    return catalogDatabase.parent_path() / fs::path(SearchIndexSchema::FileKey).filename();
}

int WriteSearchIndex(const fs::path& catalogDatabase, const fs::path& indexFile) {
    fs::remove(indexFile);
    Database catalog = Open(catalogDatabase, SQLITE_OPEN_READONLY);
    Database index = Open(indexFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // A half-written index is deleted with its folder by the builder, so nothing here needs to
    // survive a crash.
    Execute(index.get(), "PRAGMA journal_mode=OFF");
    Execute(index.get(), "PRAGMA synchronous=OFF");
    Execute(index.get(), SearchIndexSchema::CreateTableCommand());

    constexpr int textColumns = 2 * static_cast<int>(SearchIndexSchema::LocaleCodes.size());
    Statement select = Prepare(catalog.get(), SelectTextsCommand());
    Statement insert = Prepare(index.get(), InsertRowCommand(textColumns));
    Execute(index.get(), "BEGIN");
    int count = 0;
    std::string folded;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_bind_int64(insert.get(), 1, sqlite3_column_int64(select.get(), 0));
        for (int column = 1; column <= textColumns; ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), column));
            if (!text) {
                sqlite3_bind_null(insert.get(), column + 1);
                continue;
            }
            folded = app::FoldSearchText(std::string_view(text, static_cast<std::size_t>(
                                                                     sqlite3_column_bytes(select.get(), column))));
            sqlite3_bind_text(insert.get(), column + 1, folded.data(), static_cast<int>(folded.size()),
                              SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE) Fail(index.get(), "inserting add-on texts");
        sqlite3_reset(insert.get());
        ++count;
    }
    if (rc != SQLITE_DONE) Fail(catalog.get(), "reading add-on texts");
    // One b-tree per token list instead of the segments of many flushes: fewer pages to read
    // for every query.
    Execute(index.get(), "INSERT INTO search(search) VALUES('optimize')");
    Execute(index.get(), "COMMIT");
    return count;
}

}  // namespace catalog

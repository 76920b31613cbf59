#include "SearchIndex.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// Every add-on's text in one language, by id.
std::string SelectTextCommand(const std::string& alias, std::string_view locale) {
    const char* column = alias == "name" ? "addon_name_localization_id" : "descrtiption_localization_id";
    return "SELECT addons.id, text." + std::string(locale) +
           "_locale FROM addons JOIN localization AS text ON text.id = addons." + column + " ORDER BY addons.id";
}

struct TableJob {
    std::string Table;
    bool IsNameTable = false;
    std::string Select;  // the texts of the table, from the catalog
    fs::path File;       // where the job writes its table
};

// Writes one table into a database file of its own: the catalog's texts of one language, folded.
// Returns the number of rows.
int WriteTable(const fs::path& catalogDatabase, const TableJob& job) {
    Database catalog = Open(catalogDatabase, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    Database part = Open(job.File, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    Execute(part.get(), "PRAGMA journal_mode=OFF");
    Execute(part.get(), "PRAGMA synchronous=OFF");
    Execute(part.get(), SearchIndexSchema::CreateTableCommand(job.Table, job.IsNameTable));
    // The whole table is kept in memory until the commit and written as one segment then:
    // nothing to merge, neither while the rows come in nor at the end.
    Execute(part.get(), "INSERT INTO " + job.Table + "(" + job.Table + ", rank) VALUES('hashsize', 268435456)");
    Statement select = Prepare(catalog.get(), job.Select);
    Statement insert = Prepare(part.get(), "INSERT INTO " + job.Table + "(rowid, text) VALUES(?, ?)");
    Execute(part.get(), "BEGIN");
    int rows = 0;
    std::string folded;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        if (!text) continue;  // no text in that language: no row in its table
        folded = app::FoldSearchText(
            std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1))));
        sqlite3_bind_int64(insert.get(), 1, sqlite3_column_int64(select.get(), 0));
        sqlite3_bind_text(insert.get(), 2, folded.data(), static_cast<int>(folded.size()), SQLITE_STATIC);
        if (sqlite3_step(insert.get()) != SQLITE_DONE) Fail(part.get(), "inserting add-on texts");
        sqlite3_reset(insert.get());
        ++rows;
    }
    if (rc != SQLITE_DONE) Fail(catalog.get(), "reading add-on texts");
    Execute(part.get(), "COMMIT");
    return rows;
}

}  // namespace

fs::path SearchIndexPathBeside(const fs::path& catalogDatabase) {
    return catalogDatabase.parent_path() / fs::path(SearchIndexSchema::FileKey).filename();
}

int WriteSearchIndex(const fs::path& catalogDatabase, const fs::path& indexFile) {
    fs::remove(indexFile);
    std::vector<TableJob> jobs;
    // The longest jobs (descriptions) first, so that the threads finish together.
    for (const char* alias : {"description", "name"})
        for (std::string_view code : SearchIndexSchema::LocaleCodes) {
            TableJob job;
            job.IsNameTable = std::string_view(alias) == "name";
            job.Table =
                job.IsNameTable ? SearchIndexSchema::NameTable(code) : SearchIndexSchema::DescriptionTable(code);
            job.Select = SelectTextCommand(alias, code);
            job.File = indexFile.parent_path() / (indexFile.filename().string() + "." + job.Table + ".part");
            jobs.push_back(std::move(job));
        }

    // The tables do not depend on each other: they are written on several threads, each into a
    // file of its own, and then copied into the index as they are (FTS5 keeps a table in plain
    // shadow tables), which costs a fraction of writing them.
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                WriteTable(catalogDatabase, jobs[i]);
            } catch (...) {
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(jobs.size()));
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
        work();
    }
    auto removeParts = [&] {
        std::error_code ignored;
        for (const TableJob& job : jobs) fs::remove(job.File, ignored);
    };
    if (failure) {
        removeParts();
        std::rethrow_exception(failure);
    }

    try {
        Database index = Open(indexFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Execute(index.get(), "PRAGMA journal_mode=OFF");
        Execute(index.get(), "PRAGMA synchronous=OFF");
        Execute(index.get(), "BEGIN");
        for (const TableJob& job : jobs)
            Execute(index.get(), SearchIndexSchema::CreateTableCommand(job.Table, job.IsNameTable));
        Execute(index.get(), "COMMIT");
        for (const TableJob& job : jobs) {
            Statement attach = Prepare(index.get(), "ATTACH DATABASE ? AS part");
            const std::string file = job.File.string();
            sqlite3_bind_text(attach.get(), 1, file.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(attach.get()) != SQLITE_DONE) Fail(index.get(), "attaching " + file);
            attach.reset();
            Execute(index.get(), "BEGIN");
            for (const char* shadow : {"_data", "_idx"}) {
                const std::string name = job.Table + shadow;
                Execute(index.get(), "DELETE FROM main." + name);
                Execute(index.get(), "INSERT INTO main." + name + " SELECT * FROM part." + name);
            }
            Execute(index.get(), "COMMIT");
            Execute(index.get(), "DETACH DATABASE part");
        }
    } catch (...) {
        removeParts();
        throw;
    }
    removeParts();
    Database catalog = Open(catalogDatabase, SQLITE_OPEN_READONLY);
    Statement count = Prepare(catalog.get(), "SELECT count(*) FROM addons");
    return sqlite3_step(count.get()) == SQLITE_ROW ? sqlite3_column_int(count.get(), 0) : 0;
}

}  // namespace catalog

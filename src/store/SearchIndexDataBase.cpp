/*
 * Runs prepared queries against a read-only SQLite file, one at a time under a mutex, and lets a
 * cancellation token interrupt them. Open publishes the connection after the file has passed its
 * checks; SelectIds and SelectTexts then fetch a cached statement, bind their arguments and step
 * it through Run. The cached statements belong to the connection, so CloseLocked finalizes them
 * before closing it. CloseLocked and Statement expect the caller to hold _mutex, which is not
 * recursive.
 */
#include "store/SearchIndexDataBase.h"

#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "engine/base/DataFile.h"
#include "engine/core/Exceptions.h"
#include "store/SearchIndexSchema.h"
#include "store/SqliteException.h"

namespace app {
namespace {

// SQLite calls this every so many virtual-machine steps of a running statement; a non-zero
// result interrupts it.
int InterruptWhenCancelled(void* token) {
    return static_cast<const engine::CancellationToken*>(token)->IsCancellationRequested() ? 1 : 0;
}

constexpr int ProgressSteps = 2000;

// Runs `statement` (bound already) under the progress handler of `token` and resets it however
// it ends; `onRow` reads each row.
template <typename OnRow>
void Run(sqlite3* connection, sqlite3_stmt* statement, const engine::CancellationToken& token, OnRow onRow) {
    // Thrown before the first step, so there is nothing to reset yet.
    token.ThrowIfCancellationRequested();
    sqlite3_progress_handler(connection, ProgressSteps, &InterruptWhenCancelled,
                             const_cast<engine::CancellationToken*>(&token));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    // Removed before any exit below, because the handler points at the caller's token, which may
    // be gone by the next statement.
    sqlite3_progress_handler(connection, 0, nullptr, nullptr);
    // A token cancelled just as the last row arrived counts as cancelled too, and the rows
    // gathered so far are dropped with the exception.
    if (rc == SQLITE_INTERRUPT || token.IsCancellationRequested()) {
        sqlite3_reset(statement);
        throw engine::OperationCanceled();
    }
    if (rc != SQLITE_DONE) {
        // The error is taken from the connection before the reset, the next library call on it.
        SqliteException failure = SqliteException::FromConnection(connection, rc);
        sqlite3_reset(statement);
        throw failure;
    }
    // Ends the statement's read and makes the cached statement ready to run again; its bindings
    // survive a reset.
    sqlite3_reset(statement);
}

}  // namespace

SearchIndexDataBase::~SearchIndexDataBase() { Close(); }

engine::ServiceSlot<SearchIndexDataBase>& SearchIndexDataBase::Slot() {
    static engine::ServiceSlot<SearchIndexDataBase> slot([] { return std::make_shared<SearchIndexDataBase>(); });
    return slot;
}

void SearchIndexDataBase::Open(const std::string& path) {
    std::lock_guard lock(_mutex);
    // The old index goes first, so any failure below leaves the object closed rather than on the
    // former file.
    CloseLocked();
    // Opening a FIFO would wait for its writer.
    if (engine::IsSpecialFile(path)) throw SqliteException(SQLITE_NOTADB, "'" + path + "' is not a regular file");
    sqlite3* connection = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
    // Opening alone does not read the file. Preparing this query makes SQLite load the schema and
    // look up name_en, while WHERE 0 keeps it from counting any rows.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(connection, "SELECT count(*) FROM name_en WHERE 0", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails; it holds the error text,
        // so it is read first and closed afterwards.
        SqliteException failure = SqliteException::FromConnection(connection, rc);
        sqlite3_close(connection);
        throw failure;
    }
    int version = 0;
    sqlite3_exec(
        connection, "PRAGMA user_version",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : 0;
            return 0;
        },
        &version, nullptr);
    if (version != SearchIndexSchema::Version) {
        sqlite3_close(connection);
        throw SqliteException(SQLITE_MISMATCH, "the search index is of version " + std::to_string(version) +
                                                   ", this app reads version " +
                                                   std::to_string(SearchIndexSchema::Version));
    }
    _connection = connection;
}

void SearchIndexDataBase::Close() {
    std::lock_guard lock(_mutex);
    CloseLocked();
}

bool SearchIndexDataBase::IsOpen() const {
    std::lock_guard lock(_mutex);
    return _connection != nullptr;
}

void SearchIndexDataBase::CloseLocked() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
    _statements.clear();
    if (_connection) sqlite3_close(_connection);
    _connection = nullptr;
}

sqlite3_stmt* SearchIndexDataBase::Statement(const std::string& sql) {
    if (!_connection) throw SqliteException(SQLITE_MISUSE, "the search index is not open");
    // The lookup inserts a null entry for a new text, and the reference lets the prepare call fill
    // it in place. A failed prepare erases the entry again. The returned statement stays owned by
    // the cache, so callers must not finalize it.
    sqlite3_stmt*& cached = _statements[sql];
    if (!cached) {
        const int rc = sqlite3_prepare_v3(_connection, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &cached, nullptr);
        if (rc != SQLITE_OK) {
            _statements.erase(sql);
            throw SqliteException::FromConnection(_connection, rc);
        }
    }
    return cached;
}

std::vector<int> SearchIndexDataBase::SelectIds(const std::string& sql, int afterId, int limit,
                                                const std::vector<std::string>& texts,
                                                const engine::CancellationToken& token) {
    // Held through binding, running and reading, since the cached statement and the connection's
    // progress handler are shared by all callers.
    std::lock_guard lock(_mutex);
    sqlite3_stmt* statement = Statement(sql);
    sqlite3_bind_int(statement, 1, afterId);
    sqlite3_bind_int(statement, 2, limit);
    const int parameters = sqlite3_bind_parameter_count(statement);
    // Texts beyond the statement's parameters are left out: with 4 parameters and three texts, the
    // first two go to ?3 and ?4 and the third is skipped. SQLITE_TRANSIENT makes SQLite copy each
    // text, as the cached statement outlives the caller's vector.
    for (std::size_t i = 0; i < texts.size() && static_cast<int>(i) + 3 <= parameters; ++i)
        sqlite3_bind_text(statement, static_cast<int>(i) + 3, texts[i].data(), static_cast<int>(texts[i].size()),
                          SQLITE_TRANSIENT);
    std::vector<int> ids;
    Run(_connection, statement, token, [&](sqlite3_stmt* row) { ids.push_back(sqlite3_column_int(row, 0)); });
    return ids;
}

std::vector<std::string> SearchIndexDataBase::SelectTexts(const std::string& sql, const std::vector<std::string>& texts,
                                                          const engine::CancellationToken& token, int columns) {
    std::lock_guard lock(_mutex);
    sqlite3_stmt* statement = Statement(sql);
    for (std::size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(statement, static_cast<int>(i) + 1, texts[i].data(), static_cast<int>(texts[i].size()),
                          SQLITE_TRANSIENT);
    std::vector<std::string> values;
    // The result is flat: with 2 columns, column c of row r is at index r * 2 + c. A NULL becomes
    // an empty string instead of being skipped, which would shift every later value.
    Run(_connection, statement, token, [&](sqlite3_stmt* row) {
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, c));
            values.emplace_back(text ? text : "");
        }
    });
    return values;
}

}  // namespace app

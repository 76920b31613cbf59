#include "store/SearchIndexDataBase.h"

#include <sqlite3.h>

#include "engine/base/DataFile.h"
#include "engine/core/Exceptions.h"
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
    token.ThrowIfCancellationRequested();
    sqlite3_progress_handler(connection, ProgressSteps, &InterruptWhenCancelled,
                             const_cast<engine::CancellationToken*>(&token));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    sqlite3_progress_handler(connection, 0, nullptr, nullptr);
    if (rc == SQLITE_INTERRUPT || token.IsCancellationRequested()) {
        sqlite3_reset(statement);
        throw engine::OperationCanceled();
    }
    if (rc != SQLITE_DONE) {
        SqliteException failure = SqliteException::FromConnection(connection, rc);
        sqlite3_reset(statement);
        throw failure;
    }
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
    CloseLocked();
    // Opening a FIFO would wait for its writer.
    if (engine::IsSpecialFile(path)) throw SqliteException(SQLITE_NOTADB, "'" + path + "' is not a regular file");
    sqlite3* connection = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(connection, "SELECT count(*) FROM name_en WHERE 0", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        SqliteException failure = SqliteException::FromConnection(connection, rc);
        sqlite3_close(connection);
        throw failure;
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
    for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
    _statements.clear();
    if (_connection) sqlite3_close(_connection);
    _connection = nullptr;
}

sqlite3_stmt* SearchIndexDataBase::Statement(const std::string& sql) {
    if (!_connection) throw SqliteException(SQLITE_MISUSE, "the search index is not open");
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

std::vector<int> SearchIndexDataBase::SelectIds(const std::string& sql, const std::string& expression, int afterId,
                                                int limit, const engine::CancellationToken& token,
                                                const std::string& otherExpression) {
    std::lock_guard lock(_mutex);
    sqlite3_stmt* statement = Statement(sql);
    sqlite3_bind_text(statement, 1, expression.data(), static_cast<int>(expression.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, afterId);
    sqlite3_bind_int(statement, 3, limit);
    sqlite3_bind_text(statement, 4, otherExpression.data(), static_cast<int>(otherExpression.size()), SQLITE_TRANSIENT);
    std::vector<int> ids;
    Run(_connection, statement, token, [&](sqlite3_stmt* row) { ids.push_back(sqlite3_column_int(row, 0)); });
    return ids;
}

}  // namespace app

#pragma once
// SearchIndexDataBase: the app's read-only connection to the search index (store/SearchIndexSchema.h),
// opened at start-up beside the catalog. Unlike the catalog's executer it is meant for worker
// threads: each call takes the connection's lock for its statement, and a statement whose token
// is cancelled while it runs is interrupted by SQLite's progress handler, so a query made stale by
// the next keystroke gives the connection back within a few thousand virtual-machine steps.
//
// States: Closed -> Open (Open) -> Closed (Close, or Open of another file). Queries on a closed
// index fail with SqliteException (SQLITE_MISUSE).

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/base/ServiceSlot.h"

struct sqlite3;
struct sqlite3_stmt;

namespace app {

class SearchIndexDataBase {
public:
    SearchIndexDataBase() = default;
    ~SearchIndexDataBase();
    SearchIndexDataBase(const SearchIndexDataBase&) = delete;
    SearchIndexDataBase& operator=(const SearchIndexDataBase&) = delete;

    // The index the app's search uses; closed until start-up opens it. It lives in Slot(), made
    // at its first use; a test installs its own there (engine::ScopedService).
    static SearchIndexDataBase& Instance() { return *Slot().Get(); }
    static engine::ServiceSlot<SearchIndexDataBase>& Slot();

    // Opens `path` read-only, closing an index opened before, and reads its schema once so that a
    // file that is not an index, or an index of another SearchIndexSchema::Version, fails here. Throws SqliteException;
    // the index is closed then.
    void Open(const std::string& path);
    void Close();
    bool IsOpen() const;

    // Runs the query `sql` with `afterId` bound to ?1, `limit` to ?2 and `texts` to ?3, ?4, ...,
    // and returns its first column as ints. Statements are prepared once per text and kept.
    // Throws engine::OperationCanceled when `token` is cancelled before or while the statement
    // runs, SqliteException for anything else.
    std::vector<int> SelectIds(const std::string& sql, int afterId, int limit, const std::vector<std::string>& texts,
                               const engine::CancellationToken& token = {});
    // Runs `sql` with `texts` bound to ?1, ?2, ... and returns its first `columns` columns as
    // texts, row after row.
    std::vector<std::string> SelectTexts(const std::string& sql, const std::vector<std::string>& texts,
                                         const engine::CancellationToken& token = {}, int columns = 1);

private:
    void CloseLocked();
    sqlite3_stmt* Statement(const std::string& sql);

    mutable std::mutex _mutex;
    sqlite3* _connection = nullptr;
    std::map<std::string, sqlite3_stmt*> _statements;
};

}  // namespace app

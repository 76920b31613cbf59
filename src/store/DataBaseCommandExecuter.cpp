#include "store/DataBaseCommandExecuter.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>

#include "engine/async/Awaitables.h"
#include "engine/base/DataFile.h"
#include "engine/core/Exceptions.h"
#include "store/SqliteException.h"
#include "store/SqliteLock.h"
#include "store/StatementBudget.h"

namespace app {

// The tables and columns a restricted connection may read, as "table" and "column" pairs; the
// connection's authorizer consults it whenever a statement is prepared (on the thread that
// prepares it, under the connection's mutex).
struct ReadRestriction {
    std::set<std::pair<std::string, std::string>> Readable;
    bool Collecting = true;  // while RestrictReadsTo prepares its statements
    std::string Refused;     // "table.column" of the latest refusal
};

namespace {

int OpenFlags(DataBaseAccess access) {
    return (access == DataBaseAccess::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
           SQLITE_OPEN_FULLMUTEX;
}

// Reads named by a statement's own text; reads inside a view or a trigger name it as their source.
int AuthorizeRead(void* context, int action, const char* table, const char* column, const char*, const char* source) {
    if (action != SQLITE_READ || source != nullptr || table == nullptr || column == nullptr) return SQLITE_OK;
    auto& restriction = *static_cast<ReadRestriction*>(context);
    if (restriction.Collecting) {
        restriction.Readable.emplace(table, column);
        return SQLITE_OK;
    }
    if (restriction.Readable.contains({table, column})) return SQLITE_OK;
    restriction.Refused = std::string(table) + "." + column;
    return SQLITE_DENY;
}

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

void CreateFileIfMissing(const std::string& path) {
    // SQLite would wait on a FIFO for ever and read a device as pages: whatever is not a regular
    // file is no database, and the saved data set it aside as they set aside a damaged file.
    if (engine::IsSpecialFile(path)) throw SqliteException(SQLITE_NOTADB, "'" + path + "' is not a regular file");
    std::error_code error;
    if (std::filesystem::exists(path, error)) return;
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST) return;  // created by someone else in the meantime
        engine::ThrowForErrno(errno, "create the database file", path);
    }
    ::close(descriptor);
}

// The library of this system is built to read file names that start with "file:" as URIs even
// without SQLITE_OPEN_URI. A relative name is made to start with "./" instead, which names the
// same file and is never a URI; an absolute one cannot start with "file:".
std::string PlainFileName(const std::string& path) { return path.starts_with("file:") ? "./" + path : path; }

sqlite3* OpenSqlite(const std::string& fileName, int flags) {
    sqlite3* connection = nullptr;
    int result = sqlite3_open_v2(fileName.c_str(), &connection, flags, nullptr);
    if (result != SQLITE_OK) {
        SqliteException error = SqliteException::FromConnection(connection, result);
        sqlite3_close_v2(connection);
        throw error;
    }
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, 5000);  // another process's transaction is waited for, not failed
    return connection;
}

// Prepares the statement that starts at `tail` and moves `tail` past it. Returns null when only
// blanks and comments remain. `end` points at the text's terminating NUL; passing the length
// with the NUL lets the library use the text in place instead of copying it. `restriction` is
// the connection's, when it has one: a refusal then names what was refused.
StatementPtr PrepareNext(sqlite3* connection, const char*& tail, const char* end,
                         const ReadRestriction* restriction = nullptr) {
    while (tail < end) {
        sqlite3_stmt* statement = nullptr;
        const char* next = nullptr;
        int result = sqlite3_prepare_v2(connection, tail, static_cast<int>(end - tail) + 1, &statement, &next);
        if (result == SQLITE_AUTH && restriction)
            throw SqliteException(SQLITE_AUTH, "The statement reads " + restriction->Refused +
                                                   ", which the database was not checked for: " + tail);
        if (result != SQLITE_OK) throw SqliteException::FromConnection(connection, result);
        tail = next;
        if (statement) return StatementPtr(statement);
    }
    return nullptr;
}

bool OnlyBlanksRemain(sqlite3* connection, const char* tail, const char* end, const ReadRestriction* restriction) {
    const char* position = tail;
    while (position < end &&
           (*position == ' ' || *position == '\n' || *position == '\t' || *position == '\r' || *position == ';'))
        ++position;
    if (position == end) return true;
    // Comments or a real statement: only the library can tell.
    return PrepareNext(connection, position, end, restriction) == nullptr;
}

// Steps the statement to its end under a budget of its own; rows are dropped.
void StepToEnd(sqlite3_stmt* statement) {
    StatementBudget budget;
    int result;
    do result = budget.Step(statement);
    while (result == SQLITE_ROW);
    if (result != SQLITE_DONE) throw budget.FailureOf(statement, result);
}

void RunNonQuery(sqlite3* connection, const std::string& text, const ReadRestriction* restriction) {
    SqliteLock lock(connection);
    const char* tail = text.c_str();
    const char* end = tail + text.size();
    while (StatementPtr statement = PrepareNext(connection, tail, end, restriction)) StepToEnd(statement.get());
}

// Runs `run` now and returns a task that has already finished with its result, or with its
// failure. The Execute calls work this way instead of being coroutines: nothing in them waits,
// and the command and token they are given by reference are read before they return.
template <typename F>
auto FinishedTask(F&& run) -> engine::Task<std::invoke_result_t<F&>> {
    using Result = std::invoke_result_t<F&>;
    try {
        if constexpr (std::is_void_v<Result>) {
            run();
            return engine::CompletedTask();
        } else {
            return engine::FromResult(run());
        }
    } catch (...) {
        return engine::FromException<Result>(std::current_exception());
    }
}

}  // namespace

DataBaseCommandExecuter::DataBaseCommandExecuter(std::string pathToDataBase, DataBaseAccess access)
    : _pathToDataBase(std::move(pathToDataBase)),
      _connectionString("URI=file:" + _pathToDataBase + ";"),
      _access(access) {}

engine::Task<> DataBaseCommandExecuter::OpenConnection(engine::CancellationToken token) {
    if (_state != State::Created)
        throw engine::InvalidOperationException("OpenConnection on a connection that is not new: " + _connectionString);
    CreateFileIfMissing(_pathToDataBase);
    _state = State::Opening;
    // The worker task is started outside the co_await expression on purpose: GCC 12 destroys a
    // lambda temporary with an init-capture twice when it is passed to a coroutine inside
    // co_await.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
    auto open = [fileName = PlainFileName(_pathToDataBase), flags = OpenFlags(_access)] {
        return OpenSqlite(fileName, flags);
    };
    engine::Task<sqlite3*> opening = engine::RunOnWorker(std::move(open), std::move(token));
    sqlite3* connection = nullptr;
    try {
        connection = co_await opening;
    } catch (...) {
        if (_state == State::Opening) _state = State::Created;
        throw;
    }
    if (_state == State::Disposed) {
        sqlite3_close_v2(connection);
        throw engine::OperationCanceled("The connection was disposed while it was opening: " + _connectionString);
    }
    _connection = connection;
    _state = State::Open;
}

sqlite3* DataBaseCommandExecuter::RequireConnection(const engine::CancellationToken& token) const {
    token.ThrowIfCancellationRequested();
    if (_state != State::Open)
        throw engine::InvalidOperationException("The connection is not open: " + _connectionString);
    return _connection;
}

engine::Task<> DataBaseCommandExecuter::ExecuteNonQuery(const ICommand& command,
                                                        const engine::CancellationToken& token) {
    return FinishedTask([&] { RunNonQuery(RequireConnection(token), command.Command(), _readRestriction.get()); });
}

engine::Task<std::optional<DbValue>> DataBaseCommandExecuter::ExecuteScalar(const ICommand& command,
                                                                            const engine::CancellationToken& token) {
    return FinishedTask([&] {
        sqlite3* connection = RequireConnection(token);
        std::string text = command.Command();
        SqliteLock lock(connection);
        std::optional<DbValue> value;
        const char* tail = text.c_str();
        const char* end = tail + text.size();
        while (StatementPtr statement = PrepareNext(connection, tail, end, _readRestriction.get())) {
            if (sqlite3_column_count(statement.get()) == 0) {
                StepToEnd(statement.get());
                continue;
            }
            DataReader reader(statement.release(), CommandBehavior::SingleRow, false);
            if (reader.Read() && !value) value = reader.GetValue(0);
        }
        return value;
    });
}

// A coroutine (it may wait in the reader hold), so it copies what it keeps of its arguments before its
// first suspension.
// NOLINTBEGIN(cppcoreguidelines-avoid-reference-coroutine-parameters): copied before the first suspension
engine::Task<DataReader> DataBaseCommandExecuter::ExecuteReader(const ICommand& command, CommandBehavior behavior,
                                                                const engine::CancellationToken& token) {
    // NOLINTEND(cppcoreguidelines-avoid-reference-coroutine-parameters)
    // The caller's command and token may be gone once this call suspends in a hold.
    std::string text = command.Command();
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy outlives the caller's
    engine::CancellationToken held = token;
    if (_readerHold) {
        engine::Task<> hold = _readerHold();
        co_await hold;
    }
    sqlite3* connection = RequireConnection(held);
    SqliteLock lock(connection);
    const char* tail = text.c_str();
    const char* end = tail + text.size();
    StatementPtr last;
    while (StatementPtr statement = PrepareNext(connection, tail, end, _readRestriction.get())) {
        if (sqlite3_column_count(statement.get()) > 0) {
            if (!OnlyBlanksRemain(connection, tail, end, _readRestriction.get()))
                throw engine::ArgumentException(
                    "A reader reads one statement that returns rows, and nothing may follow it: " + text);
            co_return DataReader(statement.release(), behavior, false);
        }
        StepToEnd(statement.get());
        last = std::move(statement);
    }
    // Nothing returned rows: the reader keeps the last statement (already at its end) so that
    // it reports that statement's columns, none.
    co_return DataReader(last.release(), behavior, true);
}

void DataBaseCommandExecuter::RestrictReadsTo(const std::vector<std::unique_ptr<ICommand>>& statements) {
    sqlite3* connection = RequireConnection({});
    auto restriction = std::make_shared<ReadRestriction>();
    SqliteLock lock(connection);
    sqlite3_set_authorizer(connection, &AuthorizeRead, restriction.get());
    int firstFailure = SQLITE_OK;
    std::set<std::string> seen;
    std::string failures;
    for (const auto& command : statements) {
        const std::string text = command->Command();
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite3_prepare_v2(connection, text.c_str(), -1, &statement, nullptr);
        sqlite3_finalize(statement);
        if (result == SQLITE_OK) continue;
        const std::string failure = sqlite3_errmsg(connection);
        if (firstFailure == SQLITE_OK) firstFailure = sqlite3_extended_errcode(connection);
        if (seen.insert(failure).second) failures += (failures.empty() ? "" : "; ") + failure;
    }
    if (firstFailure != SQLITE_OK) {
        sqlite3_set_authorizer(connection, nullptr, nullptr);
        throw SqliteException(firstFailure, "The database cannot answer the statements it is checked for: " + failures);
    }
    restriction->Collecting = false;
    _readRestriction = std::move(restriction);
}

void DataBaseCommandExecuter::Dispose() {
    // close_v2 leaves a connection with open readers alive until the last of them finalizes; a
    // reader prepared again after a change of schema must not reach the restriction of an
    // executer that is gone.
    if (_connection && _readRestriction) sqlite3_set_authorizer(_connection, nullptr, nullptr);
    if (_connection) sqlite3_close_v2(std::exchange(_connection, nullptr));
    _state = State::Disposed;
}

}  // namespace app

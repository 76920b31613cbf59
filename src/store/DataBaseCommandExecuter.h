#pragma once
// DataBaseCommandExecuter: one connection to one SQLite database file, and the three ways of
// running a command on it.
//
// States and the calls that move between them:
//
//   Created --OpenConnection()--> Opening --(worker thread opened it)--> Open
//   Opening --(open failed or was cancelled before it started)--> Created
//   any --Dispose()--> Disposed
//
// IsOpen() holds only in Open. Dispose() during Opening lets the open finish on its worker
// thread and then closes the new connection at once; OpenConnection then fails with
// OperationCanceled.
//
// Running a command. Each Execute call takes the text from ICommand::Command(), runs it to
// completion on the calling thread and returns a task that has already finished (a reader
// waits first for the hold, when one is set: SetReaderHold). Nothing is
// prepared in advance or cached, nothing is bound, and no transaction is opened: each statement
// commits on its own. A text may hold several statements separated by ";"; they run in order.
// Failures end the task: OperationCanceled when the token was cancelled before anything ran,
// InvalidOperationException when the connection is not open, SqliteException for every failure
// of the library (bad SQL, missing table, constraint violation...). Statements that ran before a
// failing one stay committed. Nothing is logged here.
//
// Access. A connection opened ReadOnly never writes its file: no statement may change it, and a
// rollback journal left beside it is never rolled into it (a statement fails instead).
//
// Restricted reads (RestrictReadsTo). Once a connection has been checked against the statements
// its queries run, it refuses every statement that reads a table or column outside what those
// read, so that a query added without its statement in the list fails at its first run instead of
// passing the check unseen.
//
// Threads: create, open, execute and dispose on the main thread. The connection is opened in the
// library's serialized mode, so a DataReader obtained here may be advanced on a worker thread
// while the main thread runs other statements.
//
// The executer must outlive the tasks of its own calls; DataBaseExecuters keeps its executers in
// shared pointers for that reason.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "store/CommandBehavior.h"
#include "store/DataReader.h"
#include "store/DbValue.h"
#include "store/ICommand.h"

struct sqlite3;

namespace app {

// What a connection may do with its file.
enum class DataBaseAccess {
    ReadWrite,  // reads and writes
    ReadOnly,   // reads only; see the class comment
};

struct ReadRestriction;  // DataBaseCommandExecuter.cpp

class DataBaseCommandExecuter {
public:
    // Remembers the path; nothing touches the file until OpenConnection.
    explicit DataBaseCommandExecuter(std::string pathToDataBase, DataBaseAccess access = DataBaseAccess::ReadWrite);
    ~DataBaseCommandExecuter() { Dispose(); }
    DataBaseCommandExecuter(const DataBaseCommandExecuter&) = delete;
    DataBaseCommandExecuter& operator=(const DataBaseCommandExecuter&) = delete;

    const std::string& PathToDataBase() const { return _pathToDataBase; }
    // "URI=file:" + path + ";" -- a description of the connection for messages and logs. The
    // path itself is never read as a URI, whatever it starts with.
    const std::string& ConnectionString() const { return _connectionString; }
    bool IsOpen() const { return _state == State::Open; }

    // Creates an empty file at the path when none exists (an IOException subclass on failure,
    // on this thread), then opens the connection on a worker thread and continues on the main
    // thread. An existing file is used as it is, even when it is not a database: the library
    // reports that at the first statement. Fails with OperationCanceled when `token` is cancelled
    // before the worker starts, with SqliteException when the library cannot open the file, and
    // with InvalidOperationException when called in any state but Created.
    engine::Task<> OpenConnection(engine::CancellationToken token);

    // Runs every statement of the text; rows and affected-row counts are dropped.
    engine::Task<> ExecuteNonQuery(const ICommand& command, const engine::CancellationToken& token = {});

    // Runs every statement of the text and returns the first column of the first row of the
    // first statement that returns rows; none when no statement returned a row. A statement that
    // returns rows is stepped only to its first row.
    engine::Task<std::optional<DbValue>> ExecuteScalar(const ICommand& command,
                                                       const engine::CancellationToken& token = {});

    // Returns a reader on the text's statement, before its first row; the caller owns it. Any
    // statements before it that return no rows run first. A statement after the one that returns
    // rows cannot be read and fails the call with ArgumentException before the reader's
    // statement is stepped. A text without any statement that returns rows gives a reader with
    // no columns and no rows.
    engine::Task<DataReader> ExecuteReader(const ICommand& command, CommandBehavior behavior = CommandBehavior::Default,
                                           const engine::CancellationToken& token = {});

    // A hold on readers: while one is set, ExecuteReader first awaits the task it returns and
    // only then runs the command (the token is checked after the hold). Statements run to
    // completion on the calling thread, so this is the one way to keep a query open across
    // frames, as it would stay on a slow disk; the tests' ScopedReaderHold uses it, the app never
    // sets one. An empty function removes it. The command's text and the token are taken before
    // the hold.
    using ReaderHold = std::function<engine::Task<>()>;
    void SetReaderHold(ReaderHold hold) { _readerHold = std::move(hold); }

    // Prepares each of `statements` (without running any) and remembers every table and column
    // their own texts read; what a view reads inside is the view's. From then on the connection
    // fails a statement that reads anything else with SqliteException (SQLITE_AUTH) naming the
    // first such column. When a statement does not prepare -- a table or column it reads is
    // missing, the file is no database -- nothing is restricted and the call throws
    // SqliteException with the code of the first failure and every failure's text. Main thread,
    // on an open connection (InvalidOperationException otherwise).
    void RestrictReadsTo(const std::vector<std::unique_ptr<ICommand>>& statements);

    // Closes the connection. Readers still open keep working until they are disposed; the
    // library frees the connection with the last of them. Idempotent.
    void Dispose();

private:
    enum class State { Created, Opening, Open, Disposed };

    // The connection for a statement, or InvalidOperationException when there is none.
    sqlite3* RequireConnection(const engine::CancellationToken& token) const;

    std::string _pathToDataBase;
    std::string _connectionString;
    DataBaseAccess _access;
    sqlite3* _connection = nullptr;
    State _state = State::Created;
    ReaderHold _readerHold;
    std::shared_ptr<ReadRestriction> _readRestriction;  // none until RestrictReadsTo
};

}  // namespace app

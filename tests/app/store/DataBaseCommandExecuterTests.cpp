#include <gmock/gmock.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Exceptions.h"
#include "store/DataBaseCommandExecuter.h"
#include "store/SqliteException.h"
#include "store/commands/CreateFavoriteAddonsCommand.h"
#include "store/commands/InsertFavoriteAddonsCommand.h"
#include "store/commands/LastInsertRowIdCommand.h"
#include "store/commands/SelectFavoriteAddonsCommand.h"
#include "store/commands/SeveralCommand.h"
#include "store/commands/StringCommand.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace {

using namespace app;
using testing::ElementsAre;
using testing::HasSubstr;

// A table of the numbers 1..count, made in one statement.
StringCommand NumbersTable(int count) {
    // The recursion seeds x with 1 and adds rows while x < count, so 3 yields 1, 2 and 3. The seed
    // row comes out for a count of 0 as well, so pass at least 1. The text holds two statements
    // and relies on ExecuteNonQuery running both.
    return StringCommand(
        "CREATE TABLE numbers(n INTEGER);"
        "INSERT INTO numbers WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
        std::to_string(count) + ") SELECT x FROM c");
}

// The library's busy wait sleeps through the default file layer; while this layer is the
// default, its sleeps run `onSleep` first, as another process goes on meanwhile, and take no
// time. Connections opened meanwhile keep it; the previous default comes back after.
class SleepHookVfs {
public:
    explicit SleepHookVfs(std::function<void()> onSleep) : _previous(sqlite3_vfs_find(nullptr)) {
        OnSleep() = std::move(onSleep);
        _vfs = *_previous;
        _vfs.pNext = nullptr;
        _vfs.zName = "test-sleep-hook";
        _vfs.xSleep = [](sqlite3_vfs*, int microseconds) {
            if (OnSleep()) std::exchange(OnSleep(), nullptr)();
            return microseconds;
        };
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~SleepHookVfs() {
        sqlite3_vfs_register(_previous, 1);
        sqlite3_vfs_unregister(&_vfs);
        OnSleep() = nullptr;
    }
    SleepHookVfs(const SleepHookVfs&) = delete;
    SleepHookVfs& operator=(const SleepHookVfs&) = delete;

private:
    static std::function<void()>& OnSleep() {
        static std::function<void()> onSleep;
        return onSleep;
    }

    sqlite3_vfs* _previous;
    sqlite3_vfs _vfs{};
};

class DataBaseCommandExecuterTests : public test::RuntimeFixture {
protected:
    std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }

    std::shared_ptr<DataBaseCommandExecuter> Open(const std::string& name = "test.db") {
        auto executer = std::make_shared<DataBaseCommandExecuter>(PathOf(name));
        Await(executer->OpenConnection({}));
        return executer;
    }

    // Statements never suspend: their tasks are finished when returned.
    template <typename T>
    static decltype(auto) Now(engine::Task<T>&& task) {
        // A pending task is reported here as a test failure. GetResult then yields the value or
        // throws the stored failure, which is why tests can wrap Now in EXPECT_THROW.
        EXPECT_TRUE(task.IsCompleted());
        return task.GetResult();
    }

    static int64_t Scalar(DataBaseCommandExecuter& executer, const std::string& sql) {
        // Needs a query that yields an integer: the optional is empty without a row, and std::get
        // throws for another type. COUNT(*) meets this even on an empty table, where it gives 0.
        return std::get<int64_t>(*Now(executer.ExecuteScalar(StringCommand(sql))));
    }

    test::TempDir dir;
};

TEST_F(DataBaseCommandExecuterTests, OpeningCreatesTheFileAtOnceAndOpensTheConnectionOnAWorker) {
    DataBaseCommandExecuter executer(PathOf("new.db"));
    EXPECT_EQ(executer.ConnectionString(), "URI=file:" + PathOf("new.db") + ";");
    EXPECT_FALSE(std::filesystem::exists(PathOf("new.db")));  // the constructor touches nothing

    // The first part of the opening runs inside the call and creates the file; the connection
    // counts as open only after the awaited part.
    engine::Task<> opening = executer.OpenConnection({});
    EXPECT_TRUE(std::filesystem::exists(PathOf("new.db")));
    EXPECT_FALSE(opening.IsCompleted());
    EXPECT_FALSE(executer.IsOpen());

    Await(opening);
    EXPECT_TRUE(executer.IsOpen());
    EXPECT_EQ(std::filesystem::file_size(PathOf("new.db")), 0u);  // nothing written before a statement
}

TEST_F(DataBaseCommandExecuterTests, DisposeClosesTheConnectionButLeavesOpenReadersReadable) {
    auto executer = Open();
    Now(executer->ExecuteNonQuery(NumbersTable(3)));
    DataReader reader = Now(executer->ExecuteReader(StringCommand("SELECT n FROM numbers")));

    executer->Dispose();
    EXPECT_FALSE(executer->IsOpen());
    EXPECT_THROW(Now(executer->ExecuteNonQuery(StringCommand("SELECT 1"))), engine::InvalidOperationException);
    // Disposal is final: unlike a cancelled opening, it cannot be followed by a new one.
    EXPECT_THROW(Await(executer->OpenConnection({})), engine::InvalidOperationException);

    std::vector<int> numbers;
    while (reader.Read()) numbers.push_back(reader.GetInt32(0));
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3));
    reader.Dispose();
    EXPECT_TRUE(reader.IsClosed());
}

TEST_F(DataBaseCommandExecuterTests, ACancelledTokenFailsEveryOperationBeforeItsStatementRuns) {
    auto executer = Open();
    Now(executer->ExecuteNonQuery(CreateFavoriteAddonsCommand()));
    engine::CancellationTokenSource source;
    source.Cancel();
    const InsertFavoriteAddonsCommand insert(1);

    // An already cancelled token gives back a canceled task instead of throwing from the call, so
    // the state can be read without GetResult.
    EXPECT_TRUE(executer->ExecuteNonQuery(insert, source.Token()).IsCanceled());
    EXPECT_TRUE(executer->ExecuteScalar(insert, source.Token()).IsCanceled());
    EXPECT_TRUE(executer->ExecuteReader(insert, CommandBehavior::Default, source.Token()).IsCanceled());
    // The three calls carried the same insert, so a count of 0 shows that none of them changed the
    // table.
    EXPECT_EQ(Scalar(*executer, "SELECT COUNT(*) FROM favorite_addons"), 0);

    DataBaseCommandExecuter unopened(PathOf("other.db"));
    EXPECT_THROW(Await(unopened.OpenConnection(source.Token())), engine::OperationCanceled);
    EXPECT_FALSE(unopened.IsOpen());
    Await(unopened.OpenConnection({}));  // a cancelled open can be tried again
    EXPECT_TRUE(unopened.IsOpen());
}

TEST_F(DataBaseCommandExecuterTests, AReaderStaysReadableAfterTheCallWhileOtherStatementsRun) {
    auto executer = Open();
    Now(executer->ExecuteNonQuery(NumbersTable(4)));
    Now(executer->ExecuteNonQuery(CreateFavoriteAddonsCommand()));

    DataReader reader = Now(executer->ExecuteReader(StringCommand("SELECT n, n * 10 FROM numbers")));
    std::vector<int> numbers;
    // The select is only partly read whenever an insert runs on the same connection. Row n adds n
    // and n * 10, so 3 gives 33. The id grows with each turn because a repeated favourite would
    // break the table's unique rule.
    for (int favourite = 1; reader.Read(); ++favourite) {
        Now(executer->ExecuteNonQuery(InsertFavoriteAddonsCommand(favourite)));
        numbers.push_back(reader.GetInt32(0) + reader.GetInt32(1));
    }
    EXPECT_THAT(numbers, ElementsAre(11, 22, 33, 44));
    // By default SQLite starts a finished statement over when it is stepped again, so the reader
    // has to remember that it ran out.
    EXPECT_FALSE(reader.Read());  // the end stays the end
    EXPECT_EQ(Scalar(*executer, "SELECT COUNT(*) FROM favorite_addons"), 4);
}

TEST_F(DataBaseCommandExecuterTests, AReaderReadsByPositionAndRefusesNullWithoutANullTest) {
    auto executer = Open();
    DataReader reader = Now(executer->ExecuteReader(StringCommand("SELECT 7, NULL, 'text', 3000000000, 2.5")));
    EXPECT_EQ(reader.FieldCount(), 5);
    EXPECT_THROW(reader.GetInt32(0), engine::InvalidOperationException);  // before the first row
    ASSERT_TRUE(reader.Read());

    EXPECT_EQ(reader.GetInt32(0), 7);
    EXPECT_EQ(reader.GetString(0), "7");
    EXPECT_TRUE(reader.IsDBNull(1));
    EXPECT_FALSE(reader.IsDBNull(2));
    EXPECT_THROW(reader.GetInt32(1), engine::InvalidCastException);
    EXPECT_THROW(reader.GetInt64(1), engine::InvalidCastException);
    EXPECT_THROW(reader.GetString(1), engine::InvalidCastException);
    EXPECT_EQ(reader.GetValue(1), DbValue(DbNull{}));
    EXPECT_EQ(reader.GetString(2), "text");
    // The largest signed 32-bit value is 2147483647, so 3000000000 is refused rather than cut
    // down; GetInt64 returns it whole.
    EXPECT_THROW(reader.GetInt32(3), engine::InvalidCastException);  // beyond 32 bits
    EXPECT_EQ(reader.GetInt64(3), 3000000000);
    EXPECT_EQ(reader.GetValue(4), DbValue(2.5));
    EXPECT_THROW(reader.GetInt32(5), engine::ArgumentException);
    EXPECT_THROW(reader.GetInt32(-1), engine::ArgumentException);

    EXPECT_FALSE(reader.Read());
    EXPECT_THROW(reader.GetInt32(0), engine::InvalidOperationException);
}

TEST_F(DataBaseCommandExecuterTests, ASingleRowReaderStopsAfterItsFirstRow) {
    auto executer = Open();
    Now(executer->ExecuteNonQuery(NumbersTable(3)));
    DataReader reader =
        Now(executer->ExecuteReader(StringCommand("SELECT n FROM numbers"), CommandBehavior::SingleRow));
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.GetInt32(0), 1);
    EXPECT_FALSE(reader.Read());
}

// Awaited at once by its caller, which keeps the reader alive meanwhile.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
engine::Task<std::vector<int>> ReadEveryRowOnWorkers(DataReader& reader) {
    // Only Read runs in the worker job. The value is taken after co_await resumes, so the two
    // calls never touch the reader at the same time.
    std::vector<int> numbers;
    while (co_await engine::RunOnWorker([&reader] { return reader.Read(); })) numbers.push_back(reader.GetInt32(0));
    co_return numbers;
}

TEST_F(DataBaseCommandExecuterTests, AReaderAdvancedOnWorkerThreadsSharesTheConnectionWithTheMainThread) {
    constexpr int Rows = 300;
    auto executer = Open();
    Now(executer->ExecuteNonQuery(NumbersTable(Rows)));
    Now(executer->ExecuteNonQuery(CreateFavoriteAddonsCommand()));
    DataReader reader = Now(executer->ExecuteReader(StringCommand("SELECT n FROM numbers")));

    engine::Task<std::vector<int>> reading = ReadEveryRowOnWorkers(reader);
    int inserted = 0;
    // Each turn inserts one favourite and then advances the runtime by a frame, so writes go on
    // for as long as the reading lasts. The number of turns depends on timing, which is why the
    // final count is compared with a counter and not a constant.
    while (!reading.IsCompleted()) {
        // Runs while the worker job of this frame may be stepping the reader.
        Now(executer->ExecuteNonQuery(InsertFavoriteAddonsCommand(++inserted)));
        Rt().Step(1.0 / 60);
    }

    std::vector<int> numbers = reading.GetResult();
    ASSERT_EQ(numbers.size(), static_cast<size_t>(Rows));
    for (int index = 0; index < Rows; ++index) EXPECT_EQ(numbers[index], index + 1);
    EXPECT_EQ(Scalar(*executer, "SELECT COUNT(*) FROM favorite_addons"), inserted);
}

TEST_F(DataBaseCommandExecuterTests, ATextOfSeveralStatementsRunsThemAllInOrder) {
    auto executer = Open();
    Now(executer->ExecuteNonQuery(
        SeveralCommand(CreateFavoriteAddonsCommand(), InsertFavoriteAddonsCommand(4), InsertFavoriteAddonsCommand(8))));
    EXPECT_EQ(Scalar(*executer, "SELECT COUNT(*) FROM favorite_addons"), 2);

    // How a catalog is filled: insert, then read back the new row's id in the same text.
    auto rowId = Now(executer->ExecuteScalar(SeveralCommand(InsertFavoriteAddonsCommand(5), LastInsertRowIdCommand())));
    // Favourites 4 and 8 took row ids 1 and 2, so the insert of 5 gets 3. The insert itself yields
    // no row; the scalar comes from the second statement.
    EXPECT_EQ(rowId, DbValue(int64_t{3}));

    // No row gives an empty optional, whereas a row that holds NULL gives DbNull, so callers can
    // tell the two apart.
    EXPECT_EQ(Now(executer->ExecuteScalar(StringCommand("SELECT addon_id FROM favorite_addons WHERE addon_id = 99"))),
              std::nullopt);
    EXPECT_EQ(Now(executer->ExecuteScalar(StringCommand("SELECT NULL"))), DbValue(DbNull{}));
    EXPECT_EQ(Now(executer->ExecuteScalar(StringCommand("SELECT 'it''s'"))), DbValue(std::string("it's")));

    // A reader cannot reach a statement after the one it reads, so that statement never runs.
    EXPECT_THROW(
        Now(executer->ExecuteReader(SeveralCommand(SelectFavoriteAddonsCommand(), InsertFavoriteAddonsCommand(6)))),
        engine::ArgumentException);
    EXPECT_EQ(Scalar(*executer, "SELECT COUNT(*) FROM favorite_addons WHERE addon_id = 6"), 0);
    // An insert can go through a reader: it has no columns and no rows, yet the statement does
    // run.
    DataReader noRows = Now(executer->ExecuteReader(InsertFavoriteAddonsCommand(7)));
    EXPECT_EQ(noRows.FieldCount(), 0);
    EXPECT_FALSE(noRows.Read());
    EXPECT_EQ(Scalar(*executer, "SELECT COUNT(*) FROM favorite_addons WHERE addon_id = 7"), 1);
}

TEST_F(DataBaseCommandExecuterTests, LibraryFailuresCarryTheirCodeAndTheLibrarysText) {
    auto executer = Open();
    try {
        Now(executer->ExecuteNonQuery(StringCommand("SELEC id FROM addons")));
        FAIL() << "bad SQL ran";
    } catch (const SqliteException& error) {
        EXPECT_EQ(error.ResultCode(), SQLITE_ERROR);
        EXPECT_THAT(error.what(), HasSubstr("syntax error"));
    }
    EXPECT_TRUE(log.Entries().empty());  // the data layer never logs
}

// Another process in the middle of a write (a second run of the app on the same saved data, an
// outside tool) holds the file's lock; a write meanwhile waits for it rather than failing at
// once with "database is locked". The other writer finishes at the first sleep of the wait.
TEST_F(DataBaseCommandExecuterTests, AWriteWaitsForAnotherConnectionsTransactionInsteadOfFailing) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(PathOf("shared.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "CREATE TABLE t(x); BEGIN IMMEDIATE; INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    bool waited = false;
    SleepHookVfs hook([&] {
        waited = true;
        EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    });
    auto executer = Open("shared.db");

    Now(executer->ExecuteNonQuery(StringCommand("INSERT INTO t VALUES (2)")));
    EXPECT_TRUE(waited);
    EXPECT_EQ(Scalar(*executer, "SELECT count(*) FROM t"), 2);
    sqlite3_close(other);
}

TEST_F(DataBaseCommandExecuterTests, APathThatLooksLikeAUriIsAFileName) {
    struct WorkingFolder {
        explicit WorkingFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
        ~WorkingFolder() { std::filesystem::current_path(previous); }
        // This initialiser runs before the constructor body changes the folder, so it holds the
        // folder to go back to.
        std::filesystem::path previous = std::filesystem::current_path();
    };
    {
        WorkingFolder inside(dir.Path());
        // The name has to be relative: an absolute path would put a folder in front of "file:" and
        // no longer look like a URI. The executer is declared after the folder guard and so is
        // destroyed while the folder is still current.
        DataBaseCommandExecuter executer("file:saved.db?mode=ro");
        Await(executer.OpenConnection({}));
        Now(executer.ExecuteNonQuery(CreateFavoriteAddonsCommand()));  // read-only if read as a URI
        Now(executer.ExecuteNonQuery(InsertFavoriteAddonsCommand(1)));
    }
    EXPECT_GT(std::filesystem::file_size(dir.Path() / "file:saved.db?mode=ro"), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "saved.db"));
}

// Twenty million rounds of a recursion that yields no row: on its own the statement would end, a
// long while after its budget.
constexpr const char* FarPastTheBudget =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000000) SELECT i FROM n WHERE i < 0";

SqliteException StopOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const SqliteException& error) {
        return error;
    }
    ADD_FAILURE() << "the statement ran to its end";
    return SqliteException(SQLITE_OK, "none");
}

// A catalog or saved data may hold a view or a trigger whose statement never ends; stepped on the
// main thread it would freeze the app. Each statement has a budget of steps, over all its rows.
TEST_F(DataBaseCommandExecuterTests, AStatementThatRunsOnPastItsBudgetIsStoppedAndTheConnectionGoesOn) {
    auto executer = Open();
    Now(executer->ExecuteNonQuery(StringCommand("CREATE TABLE sink(i INTEGER)")));
    int rowsRead = 0;
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"a non-query",
         [&] { Now(executer->ExecuteNonQuery(StringCommand(std::string("INSERT INTO sink ") + FarPastTheBudget))); }},
        {"a scalar", [&] { Now(executer->ExecuteScalar(StringCommand(FarPastTheBudget))); }},
        {"a reader's first row",
         [&] {
             DataReader reader = Now(executer->ExecuteReader(StringCommand(FarPastTheBudget)));
             reader.Read();
         }},
        // Each row comes within the budget (some 1.5 million steps), but all of them together do not.
        {"a reader's rows",
         [&] {
             DataReader reader = Now(executer->ExecuteReader(StringCommand(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                 "SELECT (WITH RECURSIVE m(j) AS (SELECT i UNION ALL SELECT j + 1 FROM m WHERE j < i + 100000) "
                 "SELECT count(*) FROM m) FROM n")));
             while (reader.Read()) ++rowsRead;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SqliteException stop = StopOf(c.run);
        EXPECT_EQ(stop.ResultCode(), SQLITE_INTERRUPT);
        EXPECT_THAT(stop.what(), HasSubstr("stopped after 20000000 steps"));
        EXPECT_EQ(Scalar(*executer, "SELECT count(*) FROM sink"), 0);
    }
    EXPECT_GT(rowsRead, 0);
    EXPECT_LT(rowsRead, 200);
}

// Once checked against the statements its queries run, a connection refuses one that reads
// anything else, so that a query whose statement was left out of the check fails at its first run.
TEST_F(DataBaseCommandExecuterTests, ACheckedConnectionRefusesStatementsThatReadBeyondItsCheck) {
    auto executer = Open();
    Now(executer->ExecuteNonQuery(
        StringCommand("CREATE TABLE t(a, b); INSERT INTO t VALUES(1, 2); CREATE VIEW v AS SELECT b AS a FROM t")));
    std::vector<std::unique_ptr<ICommand>> checked;
    checked.push_back(std::make_unique<StringCommand>("SELECT a FROM t WHERE a = 1"));
    checked.push_back(std::make_unique<StringCommand>("SELECT a FROM v"));
    executer->RestrictReadsTo(checked);

    EXPECT_EQ(Scalar(*executer, "SELECT a FROM t WHERE a = 1 LIMIT 5"), 1);
    EXPECT_EQ(Scalar(*executer, "SELECT a FROM v"), 2) << "what a view reads inside is the view's";
    const std::function<void()> beyond[] = {
        [&] { Now(executer->ExecuteScalar(StringCommand("SELECT b FROM t"))); },
        [&] { Now(executer->ExecuteReader(StringCommand("SELECT a FROM t WHERE b = 2"))); },
        [&] { Now(executer->ExecuteNonQuery(StringCommand("DELETE FROM t WHERE b = 2"))); },
    };
    for (const auto& run : beyond) {
        SqliteException refusal = StopOf(run);
        EXPECT_EQ(refusal.ResultCode(), SQLITE_AUTH);
        EXPECT_THAT(refusal.what(), HasSubstr("reads t.b"));
    }
}

TEST_F(DataBaseCommandExecuterTests, ACheckNamesEveryStatementThatCannotBePreparedAndRestrictsNothing) {
    auto executer = Open();
    Now(executer->ExecuteNonQuery(StringCommand("CREATE TABLE t(a, b); INSERT INTO t VALUES(1, 2)")));
    std::vector<std::unique_ptr<ICommand>> checked;
    checked.push_back(std::make_unique<StringCommand>("SELECT a FROM t"));
    checked.push_back(std::make_unique<StringCommand>("SELECT x FROM t"));
    checked.push_back(std::make_unique<StringCommand>("SELECT a FROM absent"));
    SqliteException failure = StopOf([&] { executer->RestrictReadsTo(checked); });
    EXPECT_EQ(failure.ResultCode(), SQLITE_ERROR);
    EXPECT_THAT(failure.what(), HasSubstr("no such column: x"));
    EXPECT_THAT(failure.what(), HasSubstr("no such table: absent"));
    EXPECT_EQ(Scalar(*executer, "SELECT b FROM t"), 2);
}

}  // namespace

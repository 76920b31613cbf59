/*
 * Runs the holder of the catalogue and saved data executers against real SQLite files in temporary
 * folders. The usual path is to open a database through the current holder, take the executer it
 * hands out, run commands or queries on it, then close. An executer is absent before its database
 * is opened and again after Close, so it has to be fetched anew after a reopen. The later tests
 * put something unusable at the saved data path and check that opening moves it aside and leaves a
 * working, empty store. Loops that open a database per case close the holder at the end of each
 * pass.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/ServiceSlot.h"
#include "engine/base/Log.h"
#include "store/DataBaseExecuters.h"
#include "store/SqliteException.h"
#include "store/commands/InsertFavoriteAddonsCommand.h"
#include "store/commands/InsertRatingCommand.h"
#include "store/commands/SelectAddonsIdCommand.h"
#include "store/commands/SelectRatingCommand.h"
#include "store/commands/StringCommand.h"
#include "store/queries/FavoriteAddonsFromDB.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace {

using namespace app;
using testing::ElementsAre;
using testing::HasSubstr;

class DataBaseExecutersTests : public test::RuntimeFixture {
protected:
    // Looks the holder up again at each call, so the same expression reaches another object while
    // a nested ScopedService is in place.
    static DataBaseExecuters& Executers() { return DataBaseExecuters::Instance(); }
    std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }

    // The reference carries no ownership. It is good only until the holder closes, so a test that
    // reopens the database must take the new one.
    DataBaseCommandExecuter& OpenSavedData() {
        Await(Executers().OpenSavedDataDB(PathOf("savedData.db")));
        return *Executers().SavedDataCommandExecuter();
    }

    // Every row of a query, its columns joined by "|".
    static std::vector<std::string> Rows(DataBaseCommandExecuter& executer, const ICommand& command) {
        // The result is taken at once, without Await, so this helper relies on the read having
        // finished by the time ExecuteReader returns. A failed statement leaves here as an
        // exception.
        engine::Task<DataReader> task = executer.ExecuteReader(command);
        DataReader reader = task.GetResult();
        std::vector<std::string> rows;
        while (reader.Read()) {
            std::string row;
            // The separator goes before every column but the first, so the columns 3 and 5 give
            // "3|5". A query without rows gives an empty vector.
            for (int column = 0; column < reader.FieldCount(); ++column)
                row += (column ? "|" : "") + reader.GetString(column);
            rows.push_back(row);
        }
        return rows;
    }

    // Turns the exception stored in a finished task into a value the caller can inspect. Only
    // SqliteException is caught; another type would pass through and fail the test by itself.
    static SqliteException FailureOf(engine::Task<> task) {
        EXPECT_TRUE(task.IsCompleted());
        try {
            task.GetResult();
        } catch (const SqliteException& error) {
            return error;
        }
        // Reached only if GetResult returned normally. The SQLITE_OK placeholder gives the caller
        // something to return, and it cannot match an expected error code.
        ADD_FAILURE() << "the statement did not fail";
        return SqliteException(SQLITE_OK, "none");
    }

    // Members are destroyed in reverse order, so this must stay above the holder: the databases
    // are then closed before the folder object goes.
    test::TempDir dir;
    // A holder of the test's own, made at its first use; it closes what it opened when it goes.
    engine::ScopedService<DataBaseExecuters> holder{DataBaseExecuters::Slot()};
};

TEST_F(DataBaseExecutersTests, ExecutersAreAbsentUntilOpenedAndForgottenByClose) {
    EXPECT_EQ(Executers().ObjectsListCommandExecuter(), nullptr);
    EXPECT_EQ(Executers().SavedDataCommandExecuter(), nullptr);
    Await(Executers().OpenObjectsListDB(PathOf("objectsList.db")));
    Await(Executers().OpenSavedDataDB(PathOf("savedData.db")));
    // These are shared pointers of the test's own. They keep the executers alive past Close, so
    // that IsOpen can still be asked once the holder has let go of them.
    auto catalog = Executers().ObjectsListCommandExecuter();
    auto savedData = Executers().SavedDataCommandExecuter();
    EXPECT_TRUE(catalog->IsOpen());
    EXPECT_TRUE(savedData->IsOpen());

    Executers().Close();
    EXPECT_EQ(Executers().ObjectsListCommandExecuter(), nullptr);
    EXPECT_EQ(Executers().SavedDataCommandExecuter(), nullptr);
    EXPECT_FALSE(catalog->IsOpen());
    EXPECT_FALSE(savedData->IsOpen());
}

// A holder installed for a scope is the one the queries reach; when it goes, its executers are
// closed even while a caller still holds one, and the holder from before is back, still open.
TEST_F(DataBaseExecutersTests, AHolderInstalledForAScopeClosesItsExecutersWhenItGoes) {
    Await(Executers().OpenObjectsListDB(PathOf("objectsList.db")));
    // Kept only to compare addresses, which shows whether the slot leads to the same holder again.
    const DataBaseExecuters* before = &Executers();
    // Declared outside the block so that it outlives the scoped holder and can show the connection
    // closed although the executer object still exists.
    std::shared_ptr<DataBaseCommandExecuter> held;
    {
        engine::ScopedService<DataBaseExecuters> scoped(DataBaseExecuters::Slot());
        EXPECT_NE(&Executers(), before);
        EXPECT_EQ(Executers().ObjectsListCommandExecuter(), nullptr) << "a fresh holder";
        Await(Executers().OpenObjectsListDB(PathOf("scoped.db")));
        held = Executers().ObjectsListCommandExecuter();
    }
    EXPECT_FALSE(held->IsOpen());
    EXPECT_EQ(&Executers(), before);
    EXPECT_TRUE(Executers().ObjectsListCommandExecuter()->IsOpen());
}

TEST_F(DataBaseExecutersTests, OpeningTheCatalogWhereNoFileExistsGivesAnEmptyDatabaseWithoutTables) {
    // SQLite creates a missing database file but not a missing folder, so the folder is made
    // first.
    std::filesystem::create_directories(dir.Path() / "v2");
    Await(Executers().OpenObjectsListDB(PathOf("v2/objectsList.db")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("v2/objectsList.db")));

    // The lambda is called on the spot to turn the exception into a value. FailureOf does not fit
    // here, as it takes a task without a result while a query yields a DataReader.
    SqliteException error = [&] {
        try {
            Rows(*Executers().ObjectsListCommandExecuter(), SelectAddonsIdCommand());
        } catch (const SqliteException& failure) {
            return failure;
        }
        ADD_FAILURE() << "the query ran on an empty catalog";
        return SqliteException(SQLITE_OK, "none");
    }();
    // SQLITE_ERROR is SQLite's general code and covers many mistakes in a statement, so the
    // message is checked too, to pin the failure to the missing table.
    EXPECT_EQ(error.ResultCode(), SQLITE_ERROR);
    EXPECT_THAT(error.what(), HasSubstr("no such table: addons"));
}

TEST_F(DataBaseExecutersTests, OpeningTheSavedDataCreatesBothTablesAtEveryOpenAndKeepsTheirRows) {
    DataBaseCommandExecuter& first = OpenSavedData();
    // Ordering by rowid lists the tables of this fresh file in the order they were created. The
    // filter on type leaves out the index SQLite makes by itself for a UNIQUE column.
    EXPECT_THAT(Rows(first, StringCommand("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")),
                ElementsAre("favorite_addons", "rating", "sent_addons"));
    first.ExecuteNonQuery(InsertFavoriteAddonsCommand(3)).GetResult();
    first.ExecuteNonQuery(InsertRatingCommand(3, 5)).GetResult();
    // Closing first means the rows read below must come from the file. The reference `first` must
    // not be used from here on.
    Executers().Close();

    DataBaseCommandExecuter& second = OpenSavedData();
    // Data the store wrote itself must pass the check made at opening. Were they moved aside, the
    // user's favourites would be lost from view at the next start.
    EXPECT_EQ(Executers().TakeSavedDataSetAside(), "");
    EXPECT_THAT(Rows(second, StringCommand("SELECT addon_id FROM favorite_addons")), ElementsAre("3"));
    EXPECT_THAT(Rows(second, StringCommand("SELECT addon_id, rate FROM rating")), ElementsAre("3|5"));
}

// The library would wait on a FIFO or read a device as pages; either is set aside as a damaged
// file is, and favourites start again in a fresh file.
TEST_F(DataBaseExecutersTests, SomethingOtherThanAFileWhereTheSavedDataBelongIsSetAsideAndTheyStartFresh) {
    namespace fs = std::filesystem;
    const struct {
        const char* Name;
        // A plain function pointer is enough, as these lambdas capture nothing. An ASSERT inside
        // one returns from the lambda only, and the loop goes on.
        void (*Make)(const fs::path& file);
        fs::file_type AsideType;
    } cases[] = {
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         fs::file_type::symlink},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Name);
        // A new folder for each case keeps the files set aside by one case out of the listing of
        // the next.
        test::TempDir folder;
        const fs::path file = folder.Path() / "savedData.db";
        item.Make(file);
        // Without this, the warning of the first case would satisfy the check made for the second.
        log.Clear();

        Await(Executers().OpenSavedDataDB(file.string()));
        DataBaseCommandExecuter& executer = *Executers().SavedDataCommandExecuter();
        executer.ExecuteNonQuery(InsertFavoriteAddonsCommand(4)).GetResult();
        EXPECT_THAT(Rows(executer, StringCommand("SELECT addon_id FROM favorite_addons")), ElementsAre("4"));
        // is_regular_file follows links, so a link to the device left in place would fail here; a
        // new file must stand at the path.
        EXPECT_TRUE(fs::is_regular_file(file));
        std::vector<fs::file_type> aside;
        // symlink_status does not follow links, so the moved link is seen as a link and not as the
        // device it points to. This shows that the entry itself was moved.
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with("savedData.db.corrupt-"))
                aside.push_back(entry.symlink_status().type());
        EXPECT_THAT(aside, ElementsAre(item.AsideType));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a regular file"));
        // The temporary folder goes at the end of this pass while the holder lives on, so the
        // database in it is closed first.
        Executers().Close();
    }
}

TEST_F(DataBaseExecutersTests, ConstraintViolationsFailWithTheLibrarysConstraintErrorAndChangeNothing) {
    DataBaseCommandExecuter& executer = OpenSavedData();
    executer.ExecuteNonQuery(InsertFavoriteAddonsCommand(9)).GetResult();
    executer.ExecuteNonQuery(InsertRatingCommand(9, 3)).GetResult();

    // Addon 9 is already a favourite, so a second row breaks the UNIQUE rule. The rates 0 and 6
    // break the CHECK rule, while a rate of 5 is stored without trouble in the reopening test.
    const struct {
        const char* Name;
        std::shared_ptr<const ICommand> Violation;
        int ExtendedCode;
    } cases[] = {
        {"a second favourite row", std::make_shared<InsertFavoriteAddonsCommand>(9), SQLITE_CONSTRAINT_UNIQUE},
        {"a rate of 0", std::make_shared<InsertRatingCommand>(9, 0), SQLITE_CONSTRAINT_CHECK},
        {"a rate of 6", std::make_shared<InsertRatingCommand>(9, 6), SQLITE_CONSTRAINT_CHECK},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Name);
        SqliteException error = FailureOf(executer.ExecuteNonQuery(*item.Violation));
        // The low byte of an extended code is the primary one: SQLITE_CONSTRAINT_UNIQUE is 2067,
        // or 8 * 256 + 19, and SQLITE_CONSTRAINT is 19. The extended code tells which rule was
        // broken.
        EXPECT_EQ(error.ResultCode(), SQLITE_CONSTRAINT);
        EXPECT_EQ(error.ExtendedResultCode(), item.ExtendedCode);
        EXPECT_THAT(error.what(), HasSubstr("constraint failed"));
    }
    // The refused rates were meant for addon 9, which already had a 3. A replacement that removed
    // the old row before failing would show up here as a missing rating.
    EXPECT_THAT(Rows(executer, StringCommand("SELECT addon_id FROM favorite_addons")), ElementsAre("9"));
    EXPECT_THAT(Rows(executer, StringCommand("SELECT addon_id, rate FROM rating")), ElementsAre("9|3"));
}

TEST_F(DataBaseExecutersTests, StoringARatingAgainReplacesTheEarlierOne) {
    DataBaseCommandExecuter& executer = OpenSavedData();
    executer.ExecuteNonQuery(InsertRatingCommand(9, 4)).GetResult();
    executer.ExecuteNonQuery(InsertRatingCommand(9, 2)).GetResult();
    // Reading the whole table shows that one row is left, not an old and a new one side by side.
    EXPECT_THAT(Rows(executer, StringCommand("SELECT addon_id, rate FROM rating")), ElementsAre("9|2"));
    EXPECT_THAT(Rows(executer, SelectRatingCommand(9)), ElementsAre("2"));
    // An addon without a rating gives no row at all, so a caller has to handle an empty result and
    // not expect a rate of 0.
    EXPECT_THAT(Rows(executer, SelectRatingCommand(8)), ElementsAre());
}

namespace fs = std::filesystem;

// What is at `path`, told apart well enough to see that it was kept whole.
std::string WhatIsAt(const fs::path& path) {
    // The link itself is examined, so a link to nothing can still be described. Finding the type
    // first also matters for a pipe: opening one to read would block until a writer came.
    switch (fs::symlink_status(path).type()) {
        case fs::file_type::symlink:
            return "a link to " + fs::read_symlink(path).string();
        case fs::file_type::directory: {
            std::string listing = "a folder of";
            // Only names are listed, in whatever order the system gives them, so the text is
            // dependable for a folder of one entry, as used below.
            for (const auto& entry : fs::directory_iterator(path)) listing += " " + entry.path().filename().string();
            return listing;
        }
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::regular: {
            std::ifstream in(path, std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(in), {});
            // std::hash promises equal results only within one run of the program, which is enough
            // since both descriptions are made in the same test.
            return std::to_string(bytes.size()) + " bytes hashing to " +
                   std::to_string(std::hash<std::string>()(bytes));
        }
        default:
            return "something else";
    }
}

// Runs all the statements in `sql` on the file at `path`. A failing statement is only an EXPECT,
// so the connection is still closed, and the file is complete and unlocked before a test describes
// or opens it.
void MakeDatabase(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Saved data the app cannot use would fail every start, or show empty pages and store no heart,
// or hang on the first heart. They are set aside whole, under a name beside the new ones, and the
// store starts empty and works.
TEST_F(DataBaseExecutersTests, SavedDataTheAppCannotUseAreSetAsideWholeAndTheStoreStartsEmpty) {
    // Favourites with a single unique addon_id column. The trigger case builds on it, so that the
    // trigger and the table it fills are what set that file apart.
    const std::string ours = "CREATE TABLE favorite_addons(addon_id INTEGER NOT NULL,UNIQUE(addon_id));";
    const struct {
        const char* name;
        // std::function is needed because the trigger case captures `ours`, which a plain function
        // pointer could not hold.
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a folder",
         [](const fs::path& path) {
             fs::create_directories(path);
             // The file inside lets WhatIsAt show that the folder moved with its content: "a
             // folder of notes.txt" before and after.
             std::ofstream(path / "notes.txt") << "mine";
         }},
        {"a link to nothing",
         [](const fs::path& path) { fs::create_symlink(path.parent_path() / "gone/saved.db", path); }},
        {"favourites of other columns",
         [](const fs::path& path) {
             MakeDatabase(path,
                          "CREATE TABLE favorite_addons(id INTEGER PRIMARY KEY, name TEXT);"
                          "INSERT INTO favorite_addons(name) VALUES('castle')");
         }},
        {"favourites with one more column",
         [](const fs::path& path) {
             // The extra column is NOT NULL and has no default, so an insert that names only
             // addon_id would be refused although reading addon_id works.
             MakeDatabase(path,
                          "CREATE TABLE favorite_addons(addon_id INTEGER NOT NULL, added TEXT NOT NULL, "
                          "UNIQUE(addon_id)); INSERT INTO favorite_addons VALUES(3, 'today')");
         }},
        {"favourites that are a view",
         [](const fs::path& path) {
             // A view can be read like the table, but SQLite refuses an insert into it unless it
             // has an INSTEAD OF trigger.
             MakeDatabase(path,
                          "CREATE TABLE rows(addon_id INTEGER); INSERT INTO rows VALUES(3);"
                          "CREATE VIEW favorite_addons AS SELECT addon_id FROM rows");
         }},
        {"a trigger that inserts without end",
         [&](const fs::path& path) {
             // The recursive query has no limit, so one insert into the favourites would never
             // finish. Making the file is quick, because the trigger fires only on an insert and
             // none is done here.
             MakeDatabase(path, ours +
                                    "CREATE TABLE grown(i INTEGER); CREATE TRIGGER grow AFTER INSERT ON "
                                    "favorite_addons BEGIN INSERT INTO grown WITH RECURSIVE n(i) AS (SELECT 1 "
                                    "UNION ALL SELECT i + 1 FROM n) SELECT i FROM n; END");
         }},
        {"a pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir.Path() / c.name;
        fs::create_directories(folder);
        const fs::path path = folder / "savedData.db";
        c.make(path);
        // Must be taken before the open, which moves the entry away from this path.
        const std::string before = WhatIsAt(path);

        Await(Executers().OpenSavedDataDB(path.string()));
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("savedData.db.corrupt-")) aside.push_back(entry.path());
        // An ASSERT, because the lines below read aside[0].
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(WhatIsAt(aside[0]), before);
        // Taking the path also clears it, so the second call finds nothing and a notice built on
        // it is given once.
        EXPECT_EQ(Executers().TakeSavedDataSetAside(), aside[0].string());
        EXPECT_EQ(Executers().TakeSavedDataSetAside(), "") << "told once";
        EXPECT_TRUE(fs::is_regular_file(path));

        // Goes through the app's own query class, which reaches the current holder by itself, and
        // so proves that the new store can both write and read.
        Await(FavoriteAddonsFromDB().AddAddonToFavorite(7));
        EXPECT_TRUE(Await(FavoriteAddonsFromDB().IsAddonFavorite(7)));
        Executers().Close();
    }
    // The log is not cleared between cases, so the seven cases must leave exactly seven warnings:
    // one for each, and none from the writes and reads that follow.
    EXPECT_EQ(log.Entries(engine::LogLevel::Warning).size(), std::size(cases));
}

}  // namespace

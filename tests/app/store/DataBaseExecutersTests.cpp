#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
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
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace {

using namespace app;
using testing::ElementsAre;
using testing::HasSubstr;

class DataBaseExecutersTests : public test::RuntimeFixture {
protected:
    static DataBaseExecuters& Executers() { return DataBaseExecuters::Instance(); }
    std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }

    DataBaseCommandExecuter& OpenSavedData() {
        Await(Executers().OpenSavedDataDB(PathOf("savedData.db")));
        return *Executers().SavedDataCommandExecuter();
    }

    // Every row of a query, its columns joined by "|".
    static std::vector<std::string> Rows(DataBaseCommandExecuter& executer, const ICommand& command) {
        engine::Task<DataReader> task = executer.ExecuteReader(command);
        DataReader reader = task.GetResult();
        std::vector<std::string> rows;
        while (reader.Read()) {
            std::string row;
            for (int column = 0; column < reader.FieldCount(); ++column)
                row += (column ? "|" : "") + reader.GetString(column);
            rows.push_back(row);
        }
        return rows;
    }

    static SqliteException FailureOf(engine::Task<> task) {
        EXPECT_TRUE(task.IsCompleted());
        try {
            task.GetResult();
        } catch (const SqliteException& error) {
            return error;
        }
        ADD_FAILURE() << "the statement did not fail";
        return SqliteException(SQLITE_OK, "none");
    }

    test::TempDir dir;
    // A holder of the test's own, made at its first use; it closes what it opened when it goes.
    engine::ScopedService<DataBaseExecuters> holder{DataBaseExecuters::Slot()};
};

TEST_F(DataBaseExecutersTests, ExecutersAreAbsentUntilOpenedAndForgottenByClose) {
    EXPECT_EQ(Executers().ObjectsListCommandExecuter(), nullptr);
    EXPECT_EQ(Executers().SavedDataCommandExecuter(), nullptr);
    Await(Executers().OpenObjectsListDB(PathOf("objectsList.db")));
    Await(Executers().OpenSavedDataDB(PathOf("savedData.db")));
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
    const DataBaseExecuters* before = &Executers();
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
    std::filesystem::create_directories(dir.Path() / "v2");
    Await(Executers().OpenObjectsListDB(PathOf("v2/objectsList.db")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("v2/objectsList.db")));

    SqliteException error = [&] {
        try {
            Rows(*Executers().ObjectsListCommandExecuter(), SelectAddonsIdCommand());
        } catch (const SqliteException& failure) {
            return failure;
        }
        ADD_FAILURE() << "the query ran on an empty catalog";
        return SqliteException(SQLITE_OK, "none");
    }();
    EXPECT_EQ(error.ResultCode(), SQLITE_ERROR);
    EXPECT_THAT(error.what(), HasSubstr("no such table: addons"));
}

TEST_F(DataBaseExecutersTests, OpeningTheSavedDataCreatesBothTablesAtEveryOpenAndKeepsTheirRows) {
    DataBaseCommandExecuter& first = OpenSavedData();
    EXPECT_THAT(Rows(first, StringCommand("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")),
                ElementsAre("favorite_addons", "rating"));
    first.ExecuteNonQuery(InsertFavoriteAddonsCommand(3)).GetResult();
    first.ExecuteNonQuery(InsertRatingCommand(3, 5)).GetResult();
    Executers().Close();

    DataBaseCommandExecuter& second = OpenSavedData();
    EXPECT_THAT(Rows(second, StringCommand("SELECT addon_id FROM favorite_addons")), ElementsAre("3"));
    EXPECT_THAT(Rows(second, StringCommand("SELECT addon_id, rate FROM rating")), ElementsAre("3|5"));
}

// The library would wait on a FIFO or read a device as pages; either is set aside as a damaged
// file is, and favourites start again in a fresh file.
TEST_F(DataBaseExecutersTests, SomethingOtherThanAFileWhereTheSavedDataBelongIsSetAsideAndTheyStartFresh) {
    namespace fs = std::filesystem;
    const struct {
        const char* Name;
        void (*Make)(const fs::path& file);
        fs::file_type AsideType;
    } cases[] = {
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         fs::file_type::symlink},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Name);
        test::TempDir folder;
        const fs::path file = folder.Path() / "savedData.db";
        item.Make(file);
        log.Clear();

        Await(Executers().OpenSavedDataDB(file.string()));
        DataBaseCommandExecuter& executer = *Executers().SavedDataCommandExecuter();
        executer.ExecuteNonQuery(InsertFavoriteAddonsCommand(4)).GetResult();
        EXPECT_THAT(Rows(executer, StringCommand("SELECT addon_id FROM favorite_addons")), ElementsAre("4"));
        EXPECT_TRUE(fs::is_regular_file(file));
        std::vector<fs::file_type> aside;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with("savedData.db.corrupt-"))
                aside.push_back(entry.symlink_status().type());
        EXPECT_THAT(aside, ElementsAre(item.AsideType));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a regular file"));
        Executers().Close();
    }
}

TEST_F(DataBaseExecutersTests, ConstraintViolationsFailWithTheLibrarysConstraintErrorAndChangeNothing) {
    DataBaseCommandExecuter& executer = OpenSavedData();
    executer.ExecuteNonQuery(InsertFavoriteAddonsCommand(9)).GetResult();
    executer.ExecuteNonQuery(InsertRatingCommand(9, 3)).GetResult();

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
        EXPECT_EQ(error.ResultCode(), SQLITE_CONSTRAINT);
        EXPECT_EQ(error.ExtendedResultCode(), item.ExtendedCode);
        EXPECT_THAT(error.what(), HasSubstr("constraint failed"));
    }
    EXPECT_THAT(Rows(executer, StringCommand("SELECT addon_id FROM favorite_addons")), ElementsAre("9"));
    EXPECT_THAT(Rows(executer, StringCommand("SELECT addon_id, rate FROM rating")), ElementsAre("9|3"));
}

TEST_F(DataBaseExecutersTests, StoringARatingAgainReplacesTheEarlierOne) {
    DataBaseCommandExecuter& executer = OpenSavedData();
    executer.ExecuteNonQuery(InsertRatingCommand(9, 4)).GetResult();
    executer.ExecuteNonQuery(InsertRatingCommand(9, 2)).GetResult();
    EXPECT_THAT(Rows(executer, StringCommand("SELECT addon_id, rate FROM rating")), ElementsAre("9|2"));
    EXPECT_THAT(Rows(executer, SelectRatingCommand(9)), ElementsAre("2"));
    EXPECT_THAT(Rows(executer, SelectRatingCommand(8)), ElementsAre());
}

}  // namespace

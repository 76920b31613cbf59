/*
 * Runs the saved-data queries against a real SQLite file: favorites added, deleted and paged,
 * ratings set and read back, and cancellation before and during a read. The first fixture opens a
 * database in its own temporary folder and closes it afterwards, so the open comes before any
 * query a test makes. The second swaps the favorites table for a view with a hook in its filter,
 * which lets a token be cancelled while SQLite is still producing rows.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/Exceptions.h"
#include "store/DataBaseExecuters.h"
#include "store/SqliteException.h"
#include "store/commands/StringCommand.h"
#include "store/queries/FavoriteAddonsFromDB.h"
#include "store/queries/FavoriteAddonsIdGetterFromDB.h"
#include "store/queries/RateFromDB.h"
#include "test/app/queries/ReadHook.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace {

using namespace app;
using testing::ElementsAre;
using testing::IsEmpty;

class SavedDataQueriesTests : public test::RuntimeFixture {
protected:
    SavedDataQueriesTests() {
        Await(DataBaseExecuters::Instance().OpenSavedDataDB((dir.Path() / "savedData.db").string()));
    }
    // The body runs before the members are destroyed, so the database is closed before its
    // temporary folder goes.
    ~SavedDataQueriesTests() override { DataBaseExecuters::Instance().Close(); }

    // Each insert ends before the next begins, so the rows go in in the order of `ids`, which the
    // paging tests compare against.
    void AddFavorites(const std::vector<int>& ids) {
        for (int id : ids) Await(favorites.AddAddonToFavorite(id));
    }

    // All the pages come from one getter, which keeps its offset between calls. Asking for one
    // page more than the rows fill also shows what happens past the end.
    std::vector<std::vector<int>> Pages(FavoriteAddonsIdGetterFromDB& getter, int count) {
        std::vector<std::vector<int>> pages;
        pages.reserve(static_cast<size_t>(count));
        for (int call = 0; call < count; ++call) pages.push_back(Await(getter.LoadNextAddonsPageData()));
        return pages;
    }

    // The library's result code of the failure the task ends with.
    int ConstraintFailureOf(engine::Task<> task) {
        // Only SqliteException is turned into a code; another exception leaves the helper and
        // fails the test by itself.
        try {
            Await(std::move(task));
        } catch (const SqliteException& error) {
            return error.ResultCode();
        }
        ADD_FAILURE() << "did not fail";
        // SQLITE_OK makes the caller's comparison with SQLITE_CONSTRAINT fail as well.
        return SQLITE_OK;
    }

    test::TempDir dir;
    FavoriteAddonsFromDB favorites;
    RateFromDB rates;
};

TEST_F(SavedDataQueriesTests, WithoutFavoritesThereIsNoneAndTheFirstPageIsEmpty) {
    FavoriteAddonsIdGetterFromDB getter;
    EXPECT_FALSE(Await(getter.HasAnyFavorites()));
    EXPECT_THAT(Await(getter.LoadNextAddonsPageData()), IsEmpty());
}

TEST_F(SavedDataQueriesTests, SevenFavoritesPageAsFiveAndTwoThenEmpty) {
    AddFavorites({31, 12, 7, 40, 5, 18, 23});
    FavoriteAddonsIdGetterFromDB getter;
    // Asking whether there are favorites must not move the offset: the first page below still
    // starts at 31.
    EXPECT_TRUE(Await(getter.HasAnyFavorites()));
    // Without an ordering clause the database returns them in the order they were added.
    EXPECT_THAT(Pages(getter, 3), ElementsAre(ElementsAre(31, 12, 7, 40, 5), ElementsAre(18, 23), IsEmpty()));
}

TEST_F(SavedDataQueriesTests, AFavoriteRemovedBetweenPagesShiftsTheRowsTheOffsetSkips) {
    AddFavorites({10, 20, 30, 40, 50, 60});
    FavoriteAddonsIdGetterFromDB getter;
    EXPECT_THAT(Await(getter.LoadNextAddonsPageData()), ElementsAre(10, 20, 30, 40, 50));
    // The next page skips five rows. Without 20 the table holds 10, 30, 40, 50 and 60, which are
    // exactly those five, so this getter never returns 60.
    Await(favorites.DeleteAddonFromFavorite(20));
    EXPECT_THAT(Await(getter.LoadNextAddonsPageData()), IsEmpty());  // 60 moved into the skipped rows
}

TEST_F(SavedDataQueriesTests, AnAddonIsAFavoriteFromItsAddingUntilItsDeleting) {
    EXPECT_FALSE(Await(favorites.IsAddonFavorite(9)));
    Await(favorites.AddAddonToFavorite(9));
    EXPECT_TRUE(Await(favorites.IsAddonFavorite(9)));
    EXPECT_FALSE(Await(favorites.IsAddonFavorite(10)));
    Await(favorites.DeleteAddonFromFavorite(9));
    EXPECT_FALSE(Await(favorites.IsAddonFavorite(9)));
    // Works only because the delete took the row away: a second add over a present row is a
    // constraint failure.
    Await(favorites.AddAddonToFavorite(9));
    EXPECT_TRUE(Await(favorites.IsAddonFavorite(9)));
}

TEST_F(SavedDataQueriesTests, AddingAFavoriteTwiceFailsAndDeletingANonFavoriteSucceeds) {
    Await(favorites.AddAddonToFavorite(9));
    EXPECT_EQ(ConstraintFailureOf(favorites.AddAddonToFavorite(9)), SQLITE_CONSTRAINT);
    FavoriteAddonsIdGetterFromDB getter;
    // The refused insert left the first row alone, so 9 is listed once.
    EXPECT_THAT(Await(getter.LoadNextAddonsPageData()), ElementsAre(9));

    Await(favorites.DeleteAddonFromFavorite(77));
    EXPECT_TRUE(Await(favorites.IsAddonFavorite(9)));
}

TEST_F(SavedDataQueriesTests, ARatingIsReplacedAndARateOutsideOneToFiveKeepsTheEarlierOne) {
    EXPECT_EQ(Await(rates.GetRating(9)), std::nullopt);
    Await(rates.SetRating(9, 4));
    Await(rates.SetRating(9, 2));
    EXPECT_EQ(Await(rates.GetRating(9)), 2);
    EXPECT_EQ(Await(rates.GetRating(8)), std::nullopt);
    // 0 and 6 are the nearest values outside the accepted range. If replacing removed the old row
    // before the new rate was refused, the 2 would be lost.
    for (int rate : {0, 6, -1}) {
        SCOPED_TRACE(rate);
        EXPECT_EQ(ConstraintFailureOf(rates.SetRating(9, rate)), SQLITE_CONSTRAINT);
    }
    EXPECT_EQ(Await(rates.GetRating(9)), 2);
    // Counts the rows directly, since GetRating returns one number and could not show that the two
    // accepted calls left two rows.
    DataReader rows = DataBaseExecuters::Instance()
                          .SavedDataCommandExecuter()
                          ->ExecuteReader(StringCommand("SELECT count(*) FROM rating WHERE addon_id = 9"))
                          .GetResult();
    ASSERT_TRUE(rows.Read());
    EXPECT_EQ(rows.GetInt32(0), 1);
}

TEST_F(SavedDataQueriesTests, ACancelledTokenFailsEveryOperationBeforeItRuns) {
    engine::CancellationTokenSource cancelled;
    cancelled.Cancel();
    FavoriteAddonsIdGetterFromDB getter;
    EXPECT_THROW(Await(getter.HasAnyFavorites(cancelled.Token())), engine::OperationCanceled);
    EXPECT_THROW(Await(favorites.AddAddonToFavorite(3, cancelled.Token())), engine::OperationCanceled);
    EXPECT_THROW(Await(rates.SetRating(3, 5, cancelled.Token())), engine::OperationCanceled);
    // These reads carry no token, so they do run, and show that the cancelled writes stored
    // nothing.
    EXPECT_FALSE(Await(favorites.IsAddonFavorite(3)));
    EXPECT_EQ(Await(rates.GetRating(3)), std::nullopt);
}

// "favorite_addons" is a view whose rows pass through read_hook: the saved-data open leaves it in
// place ("CREATE TABLE IF NOT EXISTS"), and the token can be cancelled while a page is read.
class FavoritesCancelWhileReadingTests : public test::RuntimeFixture {
protected:
    FavoritesCancelWhileReadingTests()
        : hook([this] {
              // Runs inside SQLite's scan of the view, once the flag is set; until then reads pass
              // through undisturbed.
              if (cancelOnRead) source.Cancel();
          }) {
        // Saved data of other tables than the app's are set aside at open: the view comes after.
        std::string path = (dir.Path() / "savedData.db").string();
        // This open also creates the favorite_addons table that the DROP below needs, as it has no
        // IF EXISTS.
        Await(DataBaseExecuters::Instance().OpenSavedDataDB(path));
        DataBaseCommandExecuter setup(path);
        Await(setup.OpenConnection({}));
        // Six rows are one more than a page holds, so a wrongly moved offset would show in the
        // next page.
        setup
            .ExecuteNonQuery(StringCommand("DROP TABLE favorite_addons;"
                                           "CREATE TABLE rows(addon_id INTEGER);"
                                           "INSERT INTO rows VALUES(1),(2),(3),(4),(5),(6);"
                                           "CREATE VIEW favorite_addons AS SELECT addon_id FROM rows "
                                           "WHERE read_hook(addon_id)"))
            .GetResult();
        // The setup connection is finished with before the test body reads through the store's
        // own.
        setup.Dispose();
    }
    ~FavoritesCancelWhileReadingTests() override { DataBaseExecuters::Instance().Close(); }

    test::TempDir dir;
    engine::CancellationTokenSource source;
    bool cancelOnRead = false;
    // Declared last because its callback uses `source` and `cancelOnRead`: both exist before the
    // hook and are destroyed after it.
    test::ScopedReadHook hook;
};

TEST_F(FavoritesCancelWhileReadingTests, APageCancelledWhileItsRowsAreReadFailsAndKeepsTheOffset) {
    FavoriteAddonsIdGetterFromDB getter;
    cancelOnRead = true;
    EXPECT_THROW(Await(getter.LoadNextAddonsPageData(source.Token())), engine::OperationCanceled);
    cancelOnRead = false;
    // The source stays cancelled, so this call passes no token. Had the failed read moved the
    // offset by five, only 6 would come back.
    EXPECT_THAT(Await(getter.LoadNextAddonsPageData()), ElementsAre(1, 2, 3, 4, 5));
}

}  // namespace

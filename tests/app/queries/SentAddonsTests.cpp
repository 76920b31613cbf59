/*
 * Checks the history of add-ons sent to an application or a folder, and the mark AddonSendHistory
 * derives from that history and the catalog's present file. RunOnFile works on the database file
 * without the store, so a test can lay down earlier data before the first open and compare the
 * schema after it. For that reason SentAddonsTests leaves opening to each test. SentMarkTests
 * opens both databases in its constructor, but a test must write the catalog's file before it
 * calls Send, which copies it.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "store/DataBaseExecuters.h"
#include "store/commands/CreateFavoriteAddonsCommand.h"
#include "store/commands/CreateRatingCommand.h"
#include "store/commands/InsertFavoriteAddonsCommand.h"
#include "store/commands/InsertRatingCommand.h"
#include "store/queries/FavoriteAddonsFromDB.h"
#include "store/queries/RateFromDB.h"
#include "store/queries/SentAddonsFromDB.h"
#include "test/app/queries/CatalogWriter.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"
#include "ui/pages/AddonSendHistory.h"

namespace {

using namespace app;
namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::Field;
using testing::Optional;

// Runs `sql` on the file at `path` through a connection of the test's own.
std::vector<std::string> RunOnFile(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec runs all the statements in the string, so several joined by ";" go in one call.
    // The callback is called once for each result row.
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
            std::string row;
            // Columns are joined by "|". SQL NULL arrives as a null pointer, from which no
            // std::string may be built, so it is spelled out.
            for (int i = 0; i < columns; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            // Any other value would make sqlite3_exec stop with an abort error.
            return 0;
        },
        &rows, &error);
    EXPECT_EQ(error, nullptr) << (error ? error : "");
    // The message is allocated by SQLite and must be freed by it; after a success it is null,
    // which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
    return rows;
}

class SentAddonsTests : public test::RuntimeFixture {
protected:
    ~SentAddonsTests() override { DataBaseExecuters::Instance().Close(); }

    // Kept out of the constructor so that a test can put a file at SavedData() first.
    void Open() { Await(DataBaseExecuters::Instance().OpenSavedDataDB(SavedData().string())); }
    fs::path SavedData() const { return dir.Path() / "savedData.db"; }

    // The hash has a default because only the tests of LastDelivered look at it.
    static SentAddonRecord Row(int addonId, int64_t at, SentDestinationKind kind, std::string destination,
                               SentOutcome outcome, std::string hash = "aa") {
        SentAddonRecord record;
        record.AddonId = addonId;
        record.SentAt = at;
        record.Kind = kind;
        record.Destination = std::move(destination);
        record.Outcome = outcome;
        record.FileSha256 = std::move(hash);
        return record;
    }

    test::TempDir dir;
    SentAddonsFromDB history;
};

// Saved data written by a version without the history: its own two tables and their rows.
TEST_F(SentAddonsTests, SavedDataWithoutTheHistoryOpenAsBeforeAndGainIt) {
    // Built from the app's own commands, so the tables have the form the store gives them: add-on
    // 7 is a favorite and rated 4.
    const std::string earlier = CreateFavoriteAddonsCommand().Command() + ";" + CreateRatingCommand().Command() + ";" +
                                InsertFavoriteAddonsCommand(7).Command() + ";" + InsertRatingCommand(7, 4).Command();
    RunOnFile(SavedData(), earlier);
    const std::string schemaQuery = "SELECT name, sql FROM sqlite_master WHERE name IN ('favorite_addons', 'rating')";
    // sqlite_master keeps the text of each CREATE, so comparing it finds a table that was rebuilt
    // or altered. The filter by name leaves out what opening adds for the history.
    const std::vector<std::string> schemaBefore = RunOnFile(SavedData(), schemaQuery);

    Open();

    EXPECT_EQ(DataBaseExecuters::Instance().TakeSavedDataSetAside(), "");
    EXPECT_TRUE(Await(FavoriteAddonsFromDB().IsAddonFavorite(7)));
    EXPECT_THAT(Await(RateFromDB().GetRating(7)), Optional(4));
    EXPECT_EQ(RunOnFile(SavedData(), schemaQuery), schemaBefore);
    Await(history.Add(Row(7, 100, SentDestinationKind::Application, "Game", SentOutcome::Delivered)));
    EXPECT_THAT(Await(history.NewestOfEachAddon()), ElementsAre(Field(&SentAddonRecord::AddonId, 7)));

    // And the next start, with the history there, opens them as they are.
    DataBaseExecuters::Instance().Close();
    Open();
    EXPECT_EQ(DataBaseExecuters::Instance().TakeSavedDataSetAside(), "");
    // One entry means that the row added before the close was kept in the file.
    EXPECT_EQ(Await(history.NewestOfEachAddon()).size(), 1u);
}

TEST_F(SentAddonsTests, EachAddonShowsOnceNewestFirstAndOnlyDeliveriesCountAsSent) {
    Open();
    using K = SentDestinationKind;
    Await(history.Add(Row(1, 100, K::Application, "Game", SentOutcome::Delivered, "h1")));
    Await(history.Add(Row(2, 200, K::Application, "", SentOutcome::Failed)));
    Await(history.Add(Row(1, 300, K::Folder, "/d/a.addon", SentOutcome::Delivered, "h2")));
    Await(history.Add(Row(3, 300, K::Application, "", SentOutcome::NoApplication)));  // same second, added later

    // Add-on 1 has rows at 100 and 300 and shows by the later one. The tie at 300 goes to the row
    // added last, so the order is 3, 1, 2.
    const std::vector<SentAddonRecord> newest = Await(history.NewestOfEachAddon());
    ASSERT_EQ(newest.size(), 3u);
    EXPECT_EQ(newest[0].AddonId, 3);
    EXPECT_EQ(newest[0].Outcome, SentOutcome::NoApplication);
    EXPECT_EQ(newest[1].AddonId, 1);
    EXPECT_EQ(newest[1].Destination, "/d/a.addon");
    EXPECT_EQ(newest[1].Kind, K::Folder);
    EXPECT_EQ(newest[2].AddonId, 2);

    // Both add-ons have rows, but a failure and a missing application are not deliveries.
    EXPECT_EQ(Await(history.LastDelivered(2)), std::nullopt);
    EXPECT_EQ(Await(history.LastDelivered(3)), std::nullopt);
    EXPECT_THAT(Await(history.LastDelivered(1)), Optional(Field(&SentAddonRecord::FileSha256, "h2")));
    // Naming a kind narrows the search: the folder delivery at 300 is newer but is passed over for
    // the one at 100.
    EXPECT_THAT(Await(history.LastDelivered(1, K::Application)),
                Optional(Field(&SentAddonRecord::Destination, "Game")));

    // Both rows of add-on 1 have to go. If only the newest did, the one at 100 would bring it back
    // at the end of the list.
    Await(history.Remove(1));
    EXPECT_THAT(Await(history.NewestOfEachAddon()),
                ElementsAre(Field(&SentAddonRecord::AddonId, 3), Field(&SentAddonRecord::AddonId, 2)));
}

// The marks compare what went with the catalog's file of today.
class SentMarkTests : public SentAddonsTests {
protected:
    // The assets folder is a setting shared by the whole process; the setter returns the earlier
    // one, which the destructor puts back.
    SentMarkTests() : _previousAssets(engine::Paths::SetPackagedAssetsFolder(dir.Path() / "assets")) {
        fs::create_directories(dir.Path() / "assets/files");
        Await(DataBaseExecuters::Instance().OpenObjectsListDB((dir.Path() / "objectsList.db").string()));
        test::CatalogWriter writer(*DataBaseExecuters::Instance().ObjectsListCommandExecuter());
        addonId = writer.AddAddon(writer.AddText({{"en", "Castle"}}), "p.png");
        // The path is relative to the assets folder, so it must match the file WriteCatalogFile
        // writes.
        writer.AddFile(addonId, "files/castle.addon");
        Open();
    }
    ~SentMarkTests() override { engine::Paths::SetPackagedAssetsFolder(_previousAssets); }

    void WriteCatalogFile(const std::string& bytes) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(dir.Path() / "assets/files/castle.addon", std::ios::binary | std::ios::trunc) << bytes;
    }
    // The file a hand-off sent: a copy of the catalog's file as it is now.
    void Send(SentOutcome outcome) {
        // Sending a separate copy leaves what was sent unchanged when the catalog's file is
        // rewritten. Overwriting lets one test send repeatedly.
        fs::copy_file(dir.Path() / "assets/files/castle.addon", dir.Path() / "sent.addon",
                      fs::copy_options::overwrite_existing);
        Await(AddonSendHistory::Record(addonId, dir.Path() / "sent.addon", SentDestinationKind::Application, "Game",
                                       outcome));
    }

    int addonId = 0;

private:
    fs::path _previousAssets;
};

TEST_F(SentMarkTests, AnAddonIsMarkedSentUntilTheCatalogsFileChanges) {
    WriteCatalogFile("first version");
    EXPECT_EQ(Await(AddonSendHistory::MarkOf(addonId)), SentMark::None);
    // The attempt is recorded, yet without a delivery it earns no mark.
    Send(SentOutcome::NoApplication);
    EXPECT_EQ(Await(AddonSendHistory::MarkOf(addonId)), SentMark::None);
    Send(SentOutcome::Delivered);
    EXPECT_EQ(Await(AddonSendHistory::MarkOf(addonId)), SentMark::Sent);
    // The new text differs in length too, 31 bytes against 13, so the change shows whether sizes
    // or contents are compared.
    WriteCatalogFile("second version, a little longer");
    EXPECT_EQ(Await(AddonSendHistory::MarkOf(addonId)), SentMark::UpdateAvailable);
    // The newest delivery now matches the catalog's file, which clears the update mark although
    // the older delivery does not match.
    Send(SentOutcome::Delivered);
    EXPECT_EQ(Await(AddonSendHistory::MarkOf(addonId)), SentMark::Sent);
}

}  // namespace

/*
 * Runs the startup sequence against temporary data and asset folders, once with a packaged catalog
 * and once without. On success the catalog is copied under the data folder and both databases are
 * open; on failure Run returns false and logs the reason.
 */
#include <gmock/gmock.h>

#include <sqlite3.h>

#include "app/StartupSpine.h"
#include "engine/platform/Paths.h"
#include "store/DataBaseExecuters.h"
#include "store/commands/CreateAddonsCommand.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace {

class StartupSpineTests : public test::RuntimeFixture {
protected:
    StartupSpineTests()
        : previousData(engine::Paths::SetDataFolder(data.Path())),
          previousAssets(engine::Paths::SetPackagedAssetsFolder(assets.Path())) {}
    // The databases are closed first because their files lie in the temporary data folder, which
    // is removed after this body. The executers are a shared instance, and the missing-catalog
    // test expects to find no open catalog there.
    ~StartupSpineTests() override {
        app::DataBaseExecuters::Instance().Close();
        engine::Paths::SetDataFolder(previousData);
        engine::Paths::SetPackagedAssetsFolder(previousAssets);
    }

    void PackageCatalog() {
        // SQLite creates a missing database file but not its folder. The catalog made here has its
        // table definitions and no rows, which is enough for copying and opening.
        std::filesystem::create_directories(assets.Path() / "v2");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((assets.Path() / "v2/objectsList.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, app::CreateAddonsCommand().Command().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    test::TempDir data, assets;
    std::filesystem::path previousData, previousAssets;
};

TEST_F(StartupSpineTests, CopiesTheCatalogAndOpensBothDatabases) {
    PackageCatalog();
    app::StartupSpine spine;
    EXPECT_TRUE(Await(spine.Run()));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "FillData/v2/objectsList.db"));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "FillData/savedData.db"));
    EXPECT_TRUE(app::DataBaseExecuters::Instance().ObjectsListCommandExecuter()->IsOpen());
    EXPECT_TRUE(app::DataBaseExecuters::Instance().SavedDataCommandExecuter()->IsOpen());
}

TEST_F(StartupSpineTests, AMissingCatalogFailsWithoutOpeningAnything) {
    app::StartupSpine spine;
    EXPECT_FALSE(Await(spine.Run()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The catalog could not be copied: InternalError"));
    EXPECT_EQ(app::DataBaseExecuters::Instance().ObjectsListCommandExecuter(), nullptr);
}

}  // namespace

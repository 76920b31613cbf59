#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "catalog-builder/CatalogBuilder.h"
#include "catalog-builder/StagedFolder.h"
#include "catalog-builder/SyntheticCatalog.h"
#include "store/commands/SelectAddonFilesCommand.h"
#include "store/commands/SelectAddonImages.h"
#include "store/commands/SelectAddonsIdCommand.h"
#include "test/support/TempDir.h"
#include "test/tools/CatalogFixture.h"

namespace {

namespace fs = std::filesystem;
using catalog_test::Query;

// The plan SQLite picks for `sql`, one step a line ("SEARCH addon_images USING INDEX ...").
std::string PlanOf(const fs::path& db, const std::string& sql) {
    std::string plan;
    for (const auto& row : Query(db, "EXPLAIN QUERY PLAN " + sql)) plan += row.back().value_or("") + "\n";
    return plan;
}

// The app's lookups by a column that is not a primary key, on the tables that grow with the
// catalog: each is a search through an index, never a scan of the table.
void ExpectIndexedLookups(const fs::path& db) {
    for (const std::string& sql : {app::SelectAddonImages(2).Command(), app::SelectAddonsIdCommand(3).Command(),
                                   app::SelectAddonFilesCommand(2).Command()}) {
        const std::string plan = PlanOf(db, sql);
        EXPECT_THAT(plan, testing::Not(testing::HasSubstr("SCAN"))) << sql;
        EXPECT_THAT(plan, testing::HasSubstr("USING")) << sql;
    }
}

TEST(CatalogIndexes, ServeEveryLookupOfABuiltCatalogAndOfASyntheticOne) {
    catalog_test::SourceTree source;
    test::TempDir built, synthetic;
    ASSERT_TRUE(catalog::BuildCatalog(source.Root(), built.Path()).Succeeded);
    ASSERT_TRUE(catalog::BuildSyntheticCatalog(50, synthetic.Path()).Succeeded);
    ExpectIndexedLookups(built.Path() / "v2" / "objectsList.db");
    ExpectIndexedLookups(synthetic.Path() / "v2" / "objectsList.db");
}

// ---- the output swap ------------------------------------------------------------------------

TEST(StagedFolder, ACommitReplacesTheFolderAndLeavesNoSiblings) {
    test::TempDir out;
    out.Write("v2/old.txt", "old catalog");
    {
        catalog::StagedFolder staged(out.Path(), "v2");
        EXPECT_EQ(catalog_test::ReadBytes(out.Path() / "v2" / "old.txt"), "old catalog");  // the app still reads it
        out.Write(".v2.partial/new.txt", "new catalog");
        staged.Commit();
    }
    EXPECT_EQ(catalog_test::FilesBelow(out.Path()), std::vector<std::string>{"v2/new.txt"});
}

// A builder killed between the two renames of a file system without an exchange leaves the old
// catalog as .v2.previous and a complete new one as .v2.partial, and no v2. The next builder
// puts the old one back before it writes anything.
TEST(StagedFolder, PutsBackTheFolderThatAKilledCommitLeftAside) {
    test::TempDir out;
    out.Write(".v2.previous/objectsList.db", "old catalog");
    out.Write(".v2.partial/objectsList.db", "unfinished");

    catalog::StagedFolder staged(out.Path(), "v2");

    EXPECT_EQ(catalog_test::ReadBytes(out.Path() / "v2" / "objectsList.db"), "old catalog");
    EXPECT_FALSE(fs::exists(out.Path() / ".v2.previous"));
    EXPECT_TRUE(fs::is_empty(staged.Path()));
}

TEST(StagedFolder, ABuildAfterAKilledCommitEndsWithOnlyTheNewFolder) {
    catalog_test::SourceTree source;
    test::TempDir out;
    out.Write(".v2.previous/objectsList.db", "old catalog");
    out.Write(".v2.partial/objectsList.db", "unfinished");
    ASSERT_TRUE(catalog::BuildCatalog(source.Root(), out.Path()).Succeeded);
    EXPECT_EQ(Query(out.Path() / "v2" / "objectsList.db", "SELECT COUNT(*) FROM addons")[0][0], "2");
    for (const auto& entry : fs::directory_iterator(out.Path())) EXPECT_EQ(entry.path().filename(), "v2");
}

}  // namespace

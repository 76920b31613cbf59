/*
 * Builds generated catalogs, once by a direct call and once through the command line, and checks
 * them by querying the database they leave in the "v2" folder. The first test also compares the
 * picture and file keys in the tables with the files on disk.
 */
#include <gmock/gmock.h>

#include <set>

#include "catalog-builder/CommandLine.h"
#include "catalog-builder/SyntheticCatalog.h"
#include "test/support/TempDir.h"
#include "test/tools/CatalogFixture.h"

namespace {

namespace fs = std::filesystem;
using catalog_test::Query;

TEST(SyntheticCatalog, ManyAddOnsShareAHandfulOfFilesThatAllExist) {
    test::TempDir out;
    catalog::BuildReport report = catalog::BuildSyntheticCatalog(1200, out.Path());
    ASSERT_TRUE(report.Succeeded);
    const fs::path db = out.Path() / "v2" / "objectsList.db";

    // 1200 names, 1200 descriptions and 18 categories make the 2418 different English texts
    // counted next, so no text may repeat.
    EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM addons")[0][0], "1200");
    EXPECT_EQ(Query(db, "SELECT COUNT(DISTINCT en_locale) FROM localization")[0][0],
              "2418");  // names, descriptions, categories
    EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM categories WHERE parent_category_id IS NULL")[0][0], "6");
    EXPECT_EQ(
        Query(db,
              "SELECT MIN(n) || ' ' || MAX(n) FROM (SELECT COUNT(*) AS n FROM addon_images GROUP BY addon_id)")[0][0],
        "2 4");
    EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM addons WHERE versions IS NULL")[0][0], "133");
    // Every category lists add-ons, a parent those of its subcategories too.
    EXPECT_EQ(
        Query(db, "SELECT COUNT(*) FROM categories WHERE id NOT IN (SELECT category_id FROM addons_categories)")[0][0],
        "0");

    // The set drops repeated keys: 1200 add-ons with 2 to 4 images each must come down to 20 files
    // or fewer.
    std::set<std::string> keys;
    for (const char* sql : {"SELECT preview_image_key FROM addons", "SELECT image_key FROM addon_images",
                            "SELECT addon_key FROM addon_files", "SELECT preview_image_key FROM categories"})
        for (const auto& row : Query(db, sql)) keys.insert(row[0].value());
    EXPECT_LE(keys.size(), 20u);
    // Keys are paths relative to the output folder. With the count below, this also shows that no
    // file lies in "v2" without a row that names it.
    for (const std::string& key : keys) EXPECT_TRUE(fs::is_regular_file(out.Path() / key)) << key;
    EXPECT_EQ(catalog_test::FilesBelow(out.Path() / "v2").size(),
              keys.size() + 2);  // and the database and its search index
}

TEST(SyntheticCatalog, TheBuilderWritesOneFromItsCommandLine) {
    test::TempDir out;
    std::ostringstream stdOut, stdErr;
    EXPECT_EQ(catalog::RunCatalogBuilder({"--addons", "30", out.Path().string()}, stdOut, stdErr), 0) << stdErr.str();
    // The summary goes to the error stream.
    EXPECT_THAT(stdErr.str(), testing::HasSubstr("30 add-ons, 18 categories"));
    EXPECT_EQ(Query(out.Path() / "v2" / "objectsList.db", "SELECT COUNT(*) FROM addon_files")[0][0], "30");
}

}  // namespace

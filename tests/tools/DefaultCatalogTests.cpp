#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "CatalogFixture.h"
#include "catalog-art/ArtDescription.h"
#include "catalog-builder/CatalogBuilder.h"
#include "catalog-builder/Locales.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using catalog_test::Query;

// The catalog the app ships with, built the way the build builds it: its pictures painted
// from catalog/art.txt beside a copy of catalog/.
class DefaultCatalog : public testing::Test {
protected:
    static void SetUpTestSuite() {
        work = new test::TempDir();
        const fs::path source = work->Path() / "source";
        fs::copy(CATALOG_SOURCE_DIR, source, fs::copy_options::recursive);
        std::ifstream in(fs::path(CATALOG_SOURCE_DIR) / "art.txt");
        std::stringstream text;
        text << in.rdbuf();
        art::ArtParse parse = art::ParseArtDescription(text.str(), "art.txt");
        ASSERT_THAT(parse.Errors, testing::IsEmpty());
        art::GenerateArt(parse.Description, source);
        report = new catalog::BuildReport(catalog::BuildCatalog(source, work->Path() / "out"));
    }
    static void TearDownTestSuite() {
        delete report;
        delete work;
    }

    static fs::path Database() { return work->Path() / "out" / "v2" / "objectsList.db"; }
    static std::string Count(const std::string& sql) { return Query(Database(), sql)[0][0].value_or("NULL"); }

    static test::TempDir* work;
    static catalog::BuildReport* report;
};

test::TempDir* DefaultCatalog::work = nullptr;
catalog::BuildReport* DefaultCatalog::report = nullptr;

TEST_F(DefaultCatalog, BuildsWithNoWarningButTheFewMissingVersions) {
    ASSERT_TRUE(report->Succeeded);
    int missingVersions = 0;
    for (const auto& problem : report->Problems.All()) {
        EXPECT_THAT(problem.Message, testing::HasSubstr("ВЕРСИИ.txt")) << problem.ToString();
        ++missingVersions;
    }
    EXPECT_GE(missingVersions, 2);
    EXPECT_LE(missingVersions, 6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM addons WHERE versions IS NULL"), std::to_string(missingVersions));
}

TEST_F(DefaultCatalog, HasFortyAddOnsInSixTopLevelCategoriesSomeWithSubcategories) {
    ASSERT_TRUE(report->Succeeded);
    EXPECT_GE(std::stoi(Count("SELECT COUNT(*) FROM addons")), 40);
    EXPECT_GE(std::stoi(Count("SELECT COUNT(*) FROM categories WHERE parent_category_id IS NULL")), 6);
    EXPECT_GE(std::stoi(Count("SELECT COUNT(DISTINCT parent_category_id) FROM categories")), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM addons WHERE id NOT IN (SELECT addon_id FROM addons_categories)"), "0");
}

TEST_F(DefaultCatalog, EveryAddOnHasADistinctNameInEveryLanguageAndTwoToSixScreenshots) {
    ASSERT_TRUE(report->Succeeded);
    const std::string addons = Count("SELECT COUNT(*) FROM addons");
    for (auto code : catalog::LocaleCodes) {
        std::string column = std::string(code) + "_locale";
        EXPECT_EQ(Count("SELECT COUNT(DISTINCT " + column + ") FROM localization JOIN addons ON localization.id = addon_name_localization_id"),
                  addons)
            << code;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM localization JOIN addons ON localization.id = descrtiption_localization_id WHERE length(" +
                        column + ") < 30"),
                  "0")
            << code;
    }
    EXPECT_EQ(Count("SELECT MIN(n) >= 2 AND MAX(n) <= 6 FROM (SELECT COUNT(*) AS n FROM addon_images GROUP BY addon_id)"), "1");
    EXPECT_NE(Count("SELECT COUNT(*) FROM addon_images WHERE image_key LIKE '%.png'"), "0");
    EXPECT_NE(Count("SELECT COUNT(*) FROM addon_images WHERE image_key LIKE '%.jpg'"), "0");
}

TEST_F(DefaultCatalog, StaysSmall) {
    ASSERT_TRUE(report->Succeeded);
    std::uintmax_t total = 0;
    for (const auto& file : catalog_test::FilesBelow(work->Path() / "out"))
        total += fs::file_size(work->Path() / "out" / file);
    EXPECT_LT(total, 8u * 1024 * 1024);
}

}  // namespace

/*
 * Checks the catalog that ships with the app, built from the repository's sources into a temporary
 * folder. Built() paints and builds it once, and both fixtures read that one result:
 * DefaultCatalog counts rows with plain SQL, while DefaultCatalogThroughTheApp opens the database
 * with the app's query classes and looks for the returned keys among the output files. As the
 * build is shared, tests must only read it, and they confirm that it succeeded before querying it.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "catalog-art/ArtDescription.h"
#include "catalog-builder/CatalogBuilder.h"
#include "catalog-builder/Locales.h"
#include "engine/localization/Locale.h"
#include "store/DataBaseExecuters.h"
#include "store/queries/AddonDataGetterFromDB.h"
#include "store/queries/AddonKeyGetterFromDB.h"
#include "store/queries/AddonsIdGetterFromDB.h"
#include "store/queries/CategoriesIdGetterFromDB.h"
#include "store/queries/CategoryDataGetterFromDB.h"
#include "store/queries/LocalizationDataGetterFromDB.h"
#include "store/queries/PreviewAddonDataGetterFromDB.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"
#include "test/tools/CatalogFixture.h"

namespace {

namespace fs = std::filesystem;
using catalog_test::Query;

// The catalog the app ships with, built once the way the build builds it: its pictures painted
// from catalog/art.txt beside a copy of catalog/.
struct BuiltCatalog {
    BuiltCatalog() {
        const fs::path source = work.Path() / "source";
        // The pictures are painted into this copy, so the repository's folder stays as it is. They
        // must be there before BuildCatalog reads the source.
        fs::copy(CATALOG_SOURCE_DIR, source, fs::copy_options::recursive);
        std::ifstream in(fs::path(CATALOG_SOURCE_DIR) / "art.txt");
        std::stringstream text;
        text << in.rdbuf();
        art::ArtParse parse = art::ParseArtDescription(text.str(), "art.txt");
        // Stops at the first parse error, before anything is painted.
        if (!parse.Errors.empty()) throw std::runtime_error(parse.Errors.front());
        art::GenerateArt(parse.Description, source);
        report = catalog::BuildCatalog(source, Out());
    }
    fs::path Out() const { return work.Path() / "out"; }
    fs::path Database() const { return Out() / "v2" / "objectsList.db"; }

    // Owns the source copy and the output. Inside Built()'s static object it lasts until the
    // program ends, so later tests still find the files.
    test::TempDir work;
    catalog::BuildReport report;
};

const BuiltCatalog& Built() {
    // The first caller pays for the whole build and later ones get the same object. If the
    // constructor throws, nothing is kept and the next call tries again.
    static const BuiltCatalog built;
    return built;
}

class DefaultCatalog : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test's body, so no query runs on a
    // catalog that was not written.
    void SetUp() override { ASSERT_TRUE(report.Succeeded); }

    // Takes the first cell of the first row, so the query must return at least one row, as an
    // aggregate without GROUP BY does.
    static std::string Count(const std::string& sql) { return Query(Built().Database(), sql)[0][0].value_or("NULL"); }

    // Initialized with each test object, which happens before SetUp, so the first test triggers
    // the build here.
    const catalog::BuildReport& report = Built().report;
};

TEST_F(DefaultCatalog, BuildsWithNoWarningButTheFewMissingVersions) {
    int missingVersions = 0;
    for (const auto& problem : report.Problems.All()) {
        EXPECT_THAT(problem.Message, testing::HasSubstr("ВЕРСИИ.txt")) << problem.ToString();
        ++missingVersions;
    }
    EXPECT_GE(missingVersions, 2);
    EXPECT_LE(missingVersions, 6);
    // Ties the report to the database: each warning must match one add-on stored without versions.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM addons WHERE versions IS NULL"), std::to_string(missingVersions));
}

TEST_F(DefaultCatalog, HasFortyAddOnsInSixTopLevelCategoriesSomeWithSubcategories) {
    EXPECT_GE(std::stoi(Count("SELECT COUNT(*) FROM addons")), 40);
    EXPECT_GE(std::stoi(Count("SELECT COUNT(*) FROM categories WHERE parent_category_id IS NULL")), 6);
    // COUNT(DISTINCT ...) passes over NULL, so top-level rows add nothing and this counts the
    // categories that have children.
    EXPECT_GE(std::stoi(Count("SELECT COUNT(DISTINCT parent_category_id) FROM categories")), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM addons WHERE id NOT IN (SELECT addon_id FROM addons_categories)"), "0");
}

TEST_F(DefaultCatalog, EveryAddOnHasADistinctNameInEveryLanguageAndTwoToSixScreenshots) {
    const std::string addons = Count("SELECT COUNT(*) FROM addons");
    for (auto code : catalog::LocaleCodes) {
        std::string column = std::string(code) + "_locale";
        // The join drops an add-on without a text row, and DISTINCT drops NULLs and repeats. Only
        // a full set of different names can therefore equal the number of add-ons.
        EXPECT_EQ(Count("SELECT COUNT(DISTINCT " + column +
                        ") FROM localization JOIN addons ON localization.id = addon_name_localization_id"),
                  addons)
            << code;
        // The odd spelling is the database's own column name and has to match it. SQLite's
        // length() counts characters, not bytes, so Cyrillic texts meet the same limit of 30 as
        // Latin ones.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM localization JOIN addons ON localization.id = "
                        "descrtiption_localization_id WHERE length(" +
                        column + ") < 30"),
                  "0")
            << code;
    }
    // SQL yields the truth value as 1 or 0: counts from 2 to 6 give "1", while a single add-on
    // with 7 screenshots gives "0".
    EXPECT_EQ(
        Count("SELECT MIN(n) >= 2 AND MAX(n) <= 6 FROM (SELECT COUNT(*) AS n FROM addon_images GROUP BY addon_id)"),
        "1");
    EXPECT_NE(Count("SELECT COUNT(*) FROM addon_images WHERE image_key LIKE '%.png'"), "0");
    EXPECT_NE(Count("SELECT COUNT(*) FROM addon_images WHERE image_key LIKE '%.jpg'"), "0");
}

TEST_F(DefaultCatalog, StaysSmall) {
    std::uintmax_t total = 0;
    // FilesBelow returns relative paths, so each is joined to the output folder again to read its
    // size.
    for (const auto& file : catalog_test::FilesBelow(Built().Out())) total += fs::file_size(Built().Out() / file);
    EXPECT_LT(total, 8u * 1024 * 1024);
}

// The app's own queries, as its pages run them: every add-on page by page, with its texts, its
// pictures and its file; every category with its name and picture. Every key they return names
// a packaged file.
class DefaultCatalogThroughTheApp : public test::RuntimeFixture {
protected:
    DefaultCatalogThroughTheApp() {
        // Waits until the database is open, as the tests' queries depend on it.
        Await(app::DataBaseExecuters::Instance().OpenObjectsListDB(Built().Database().string()));
    }
    // The executers are one instance for the whole program, so an open database would otherwise
    // carry over into the next test.
    ~DefaultCatalogThroughTheApp() override { app::DataBaseExecuters::Instance().Close(); }

    // Keys are resolved from Out(), the folder above v2, and not from the database's own folder.
    void ExpectPackaged(const std::string& key) { EXPECT_TRUE(fs::is_regular_file(Built().Out() / key)) << key; }
    std::string Text(int id, const char* locale) {
        return Await(app::LocalizationDataGetterFromDB().Load(id, engine::Locale(locale)));
    }
};

TEST_F(DefaultCatalogThroughTheApp, ShowsEveryAddOnAndCategoryWithItsTextsAndFiles) {
    ASSERT_TRUE(Built().report.Succeeded);
    // One getter serves the whole loop because it remembers which page comes next; an empty page
    // marks the end.
    app::AddonsIdGetterFromDB pages;
    std::vector<int> ids;
    for (std::vector<int> page = Await(pages.LoadNextAddonsPageData()); !page.empty();
         page = Await(pages.LoadNextAddonsPageData()))
        ids.insert(ids.end(), page.begin(), page.end());
    // A page boundary that loses or repeats an add-on would make the count differ from the
    // builder's.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(Built().report.AddonCount));

    for (int id : ids) {
        app::AddonPreviewData preview = Await(app::PreviewAddonDataGetterFromDB().GetPreviewData(id));
        ExpectPackaged(preview.PreviewImageKey);
        app::AddonData data = Await(app::AddonDataGetterFromDB().GetAddonData(id));
        // The preview and the full page come from separate queries, which must agree on the name.
        EXPECT_EQ(data.AddonNameLocalizationId, preview.AddonNameLocalizationId);
        for (const std::string& key : data.ImageKeys) ExpectPackaged(key);
        ExpectPackaged(Await(app::AddonKeyGetterFromDB().Load(id)));
        for (const char* locale : {"en", "uk"}) {
            EXPECT_FALSE(Text(data.AddonNameLocalizationId, locale).empty());
            EXPECT_FALSE(Text(data.DescriptionLocalizationId, locale).empty());
        }
    }

    std::vector<int> categories = Await(app::CategoriesIdGetterFromDB().GetCategoriesId());
    EXPECT_EQ(categories.size(), static_cast<std::size_t>(Built().report.CategoryCount));
    for (int id : categories) {
        app::CategoryData data = Await(app::CategoryDataGetterFromDB().GetCategoryData(id));
        EXPECT_FALSE(Text(data.CategoryNameLocalizationId, "tr").empty());
        // The key is optional, so this must be a fatal check: it leaves the test before the next
        // line dereferences an empty value.
        ASSERT_TRUE(data.PreviewImageKey);
        ExpectPackaged(*data.PreviewImageKey);
        // A new getter limited to this category starts at its first page, which must not be empty,
        // for parent categories too.
        EXPECT_THAT(Await(app::AddonsIdGetterFromDB(id).LoadNextAddonsPageData()), testing::Not(testing::IsEmpty()));
    }
}

}  // namespace

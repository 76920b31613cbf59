#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "catalog-builder/CatalogBuilder.h"
#include "store/commands/CreateAddonFilesCommand.h"
#include "store/commands/CreateAddonImagesCommand.h"
#include "store/commands/CreateAddonsCategoriesCommand.h"
#include "store/commands/CreateAddonsCommand.h"
#include "store/commands/CreateCategoriesCommand.h"
#include "store/commands/CreateLocalizationCommand.h"
#include "store/commands/CreateSeedsCommand.h"
#include "store/commands/CreateSkinImagesCommand.h"
#include "store/commands/SelectAddonFilesCommand.h"
#include "store/commands/SelectAddonImages.h"
#include "store/commands/SelectAddonTextCommand.h"
#include "store/commands/SelectAddonsIdCommand.h"
#include "store/commands/SelectAddonsPreviewDataCommand.h"
#include "store/commands/SelectCategoriesDataCommand.h"
#include "store/commands/SelectCategoriesIdCommand.h"
#include "store/commands/SelectLocalizationCommand.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using catalog::BuildCatalog;
using catalog::BuildReport;
using catalog::Severity;
using catalog_test::FilesBelow;
using catalog_test::Query;
using catalog_test::Rows;
using catalog_test::SourceTree;
using testing::ElementsAre;
using testing::HasSubstr;
using Text = std::optional<std::string>;

std::vector<Text> Column(const Rows& rows, std::size_t column = 0) {
    std::vector<Text> values;
    for (const auto& row : rows) values.push_back(row.at(column));
    return values;
}

// Ids and texts as the app reads them: through its own select statements.
std::vector<Text> Ids(const fs::path& db, const app::ICommand& command) { return Column(Query(db, command.Command())); }

Text TextOf(const fs::path& db, const Text& localizationId, const std::string& locale) {
    auto rows = Query(db, app::SelectLocalizationCommand(std::stoi(localizationId.value()), locale).Command());
    return rows.empty() ? Text() : rows[0][0];
}

std::string Messages(const BuildReport& report) {
    std::string all;
    for (const auto& problem : report.Problems.All()) all += problem.ToString() + "\n";
    return all;
}

class CatalogBuilderTest : public testing::Test {
protected:
    BuildReport Build() { return BuildCatalog(source.Root(), out.Path()); }
    fs::path Database() const { return out.Path() / "v2" / "objectsList.db"; }

    SourceTree source;
    test::TempDir out;
};

TEST_F(CatalogBuilderTest, TheTablesAreExactlyTheOnesTheCreateCommandsDescribe) {
    ASSERT_TRUE(Build().Succeeded);

    // The library keeps each table's creating statement without its IF NOT EXISTS.
    auto stored = [](const app::ICommand& command) {
        std::string text = command.Command();
        text.replace(text.find("CREATE TABLE IF NOT EXISTS "), 27, "CREATE TABLE ");
        return Text(text);
    };
    Rows schema = Query(Database(), "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY rowid");
    EXPECT_THAT(Column(schema, 0), ElementsAre("localization", "addons", "categories", "addons_categories", "addon_images",
                                               "addon_files", "seeds", "skin_images"));
    EXPECT_THAT(Column(schema, 1),
                ElementsAre(stored(app::CreateLocalizationCommand()), stored(app::CreateAddonsCommand()),
                            stored(app::CreateCategoriesCommand()), stored(app::CreateAddonsCategoriesCommand()),
                            stored(app::CreateAddonImagesCommand()), stored(app::CreateAddonFilesCommand()),
                            stored(app::CreateSeedsCommand()), stored(app::CreateSkinImagesCommand())));
}

TEST_F(CatalogBuilderTest, EveryRowAndKeyReadsBackThroughTheAppsQueries) {
    source.Write(SourceTree::Addon("cottage") / "ОПИСАНИЕ.txt",
                 "[name]\n" + catalog_test::Localized("Cottage") + "[description]\n" +
                     catalog_test::Localized("It's cosy", "uk") + "uk: Затишна хата\n  з садком\n");
    BuildReport report = Build();
    ASSERT_TRUE(report.Succeeded) << Messages(report);
    const fs::path db = Database();

    // Categories in tree order: a top-level category, then its subtree.
    EXPECT_THAT(Ids(db, app::SelectCategoriesIdCommand()), ElementsAre("1", "2", "3"));
    EXPECT_THAT(Ids(db, app::SelectCategoriesIdCommand(1)), ElementsAre("2"));
    Rows houses = Query(db, app::SelectCategoriesDataCommand(2).Command());
    EXPECT_EQ(TextOf(db, houses[0][0], "de"), "Houses (de)");
    EXPECT_EQ(houses[0][1], "v2/categories/houses/icon.jpg");

    // Add-ons in the natural order of their folders; a subcategory's add-ons belong to its
    // parent as well.
    EXPECT_THAT(Ids(db, app::SelectAddonsIdCommand()), ElementsAre("1", "2"));
    EXPECT_THAT(Ids(db, app::SelectAddonsIdCommand(1)), ElementsAre("1"));
    EXPECT_THAT(Ids(db, app::SelectAddonsIdCommand(2)), ElementsAre("1"));
    EXPECT_THAT(Ids(db, app::SelectAddonsIdCommand(3)), ElementsAre("2"));

    Rows preview = Query(db, app::SelectAddonsPreviewDataCommand(1).Command());
    EXPECT_EQ(TextOf(db, preview[0][0], "tr"), "Cottage (tr)");
    EXPECT_EQ(preview[0][1], "v2/addons/cottage/icon.png");
    Rows texts = Query(db, app::SelectAddonTextCommand(1).Command());
    EXPECT_EQ(TextOf(db, texts[0][1], "fr"), "It's cosy (fr)");
    EXPECT_EQ(TextOf(db, texts[0][1], "uk"), "Затишна хата\nз садком");
    EXPECT_EQ(texts[0][2], "1.19, 1.20");

    // Screenshots are numbered in the natural order of their names, keeping their format.
    EXPECT_THAT(Ids(db, app::SelectAddonImages(1)), ElementsAre("v2/scr/cottage/1.png", "v2/scr/cottage/2.jpg"));
    EXPECT_THAT(Ids(db, app::SelectAddonImages(2)),
                ElementsAre("v2/scr/sky-race/1.jpg", "v2/scr/sky-race/2.jpg", "v2/scr/sky-race/3.jpg"));
    EXPECT_THAT(Ids(db, app::SelectAddonFilesCommand(2)), ElementsAre("v2/addons/sky-race/sky race.pack"));

    // Each key names a copy of its source file, and nothing else was written.
    const std::vector<std::pair<std::string, fs::path>> keys{
        {"addons/cottage/cottage.addon", SourceTree::Addon("cottage") / "cottage.addon"},
        {"addons/cottage/icon.png", SourceTree::Addon("cottage") / "icon.png"},
        {"addons/sky-race/icon.jpg", SourceTree::Addon("sky-race") / "icon.jpg"},
        {"addons/sky-race/sky race.pack", SourceTree::Addon("sky-race") / "sky race.pack"},
        {"categories/buildings/icon.png", SourceTree::Category("buildings") / "picture.png"},
        {"categories/houses/icon.jpg", SourceTree::Category("houses") / "picture.jpg"},
        {"categories/maps/icon.png", SourceTree::Category("maps") / "icon.png"},
        {"scr/cottage/1.png", SourceTree::Addon("cottage") / "СКР" / "a.png"},
        {"scr/cottage/2.jpg", SourceTree::Addon("cottage") / "СКР" / "b.jpg"},
        {"scr/sky-race/1.jpg", SourceTree::Addon("sky-race") / "СКР" / "1.jpg"},
        {"scr/sky-race/2.jpg", SourceTree::Addon("sky-race") / "СКР" / "2.jpg"},
        {"scr/sky-race/3.jpg", SourceTree::Addon("sky-race") / "СКР" / "10.jpg"},
    };
    std::vector<std::string> expected{"objectsList.db", "search.db"};
    for (const auto& [key, file] : keys) {
        expected.push_back(key);
        EXPECT_EQ(catalog_test::ReadBytes(out.Path() / "v2" / key), catalog_test::ReadBytes(source / file)) << key;
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesBelow(out.Path() / "v2"), expected);
    EXPECT_EQ(report.FileCount, static_cast<int>(expected.size()));
}

TEST_F(CatalogBuilderTest, BuildingTheSameSourceTwiceGivesIdenticalDatabases) {
    test::TempDir second;
    ASSERT_TRUE(Build().Succeeded);
    ASSERT_TRUE(BuildCatalog(source.Root(), second.Path()).Succeeded);
    EXPECT_TRUE(catalog_test::ReadBytes(Database()) == catalog_test::ReadBytes(second.Path() / "v2" / "objectsList.db"));
}

TEST_F(CatalogBuilderTest, ABuildReplacesTheWholeGenerationFolderAndNothingElse) {
    out.Write("v2/stale.txt", "from an earlier catalog");
    out.Write("settings.json", "{}");
    ASSERT_TRUE(Build().Succeeded);
    EXPECT_FALSE(fs::exists(out.Path() / "v2" / "stale.txt"));
    EXPECT_TRUE(fs::exists(out.Path() / "settings.json"));
    EXPECT_TRUE(fs::exists(Database()));
    EXPECT_THAT(FilesBelow(out.Path()), testing::Not(testing::Contains(HasSubstr(".v2."))));
}

// ---- bad source material ----------------------------------------------------------------

struct BadSource {
    std::string Name;
    std::function<void(const SourceTree&)> Break;
    fs::path File;  // relative to the source
    int Line;
    std::string Message;
};

std::ostream& operator<<(std::ostream& stream, const BadSource& bad) { return stream << bad.Name; }

const fs::path Cottage = SourceTree::Addon("cottage");
const fs::path Maps = SourceTree::Category("maps");

const BadSource BadSources[] = {
    {"no add-on file", [](auto& s) { s.Remove(Cottage / "cottage.addon"); }, Cottage, 0, "has no add-on file"},
    {"two add-on files", [](auto& s) { s.Write(Cottage / "extra.addon", "x"); }, Cottage, 0,
     "has several files that could be its add-on file (\"cottage.addon\", \"extra.addon\"); keep one"},
    {"no preview", [](auto& s) { s.Remove(Cottage / "icon.png"); }, Cottage, 0, "has no preview picture (icon.png or icon.jpg)"},
    {"two previews", [](auto& s) { catalog_test::WriteJpeg(s / Cottage / "icon.jpg"); }, Cottage, 0, "has 2 preview pictures; keep one"},
    {"no screenshot folder", [](auto& s) { s.Remove(Cottage / "СКР"); }, Cottage, 0,
     "has no СКР folder; the app cannot show an add-on without screenshots"},
    {"an empty screenshot folder", [](auto& s) { s.Remove(Cottage / "СКР"); fs::create_directories(s / Cottage / "СКР"); },
     Cottage / "СКР", 0, "holds no screenshots; the app cannot show an add-on without them"},
    {"no description file", [](auto& s) { s.Remove(Cottage / "ОПИСАНИЕ.txt"); }, Cottage, 0,
     "has no ОПИСАНИЕ.txt (the add-on's name and description)"},
    {"no name section", [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[description]\n" + catalog_test::Localized("D")); },
     Cottage / "ОПИСАНИЕ.txt", 0, "has no [name] section"},
    {"a name missing one language", [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("N", "pt")); },
     Cottage / "ОПИСАНИЕ.txt", 0, "the [name] has no text in pt"},
    {"a name with an empty language", [](auto& s) {
         s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("N", "it") + "it:\n");
     }, Cottage / "ОПИСАНИЕ.txt", 0, "the [name] has no text in it"},
    {"a description missing one language", [](auto& s) {
         s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("N") + "[description]\n" + catalog_test::Localized("D", "uk"));
     }, Cottage / "ОПИСАНИЕ.txt", 0, "the [description] has no text in uk"},
    {"a category name missing one language", [](auto& s) { s.Write(Maps / "ЛОКАЛИЗАЦИЯ.txt", catalog_test::Localized("Maps", "de")); },
     Maps / "ЛОКАЛИЗАЦИЯ.txt", 0, "the category's name has no text in de"},
    {"no category name file", [](auto& s) { s.Remove(Maps / "ЛОКАЛИЗАЦИЯ.txt"); }, Maps, 0,
     "has no ЛОКАЛИЗАЦИЯ.txt (the category's name in every language)"},
    {"an unknown language", [](auto& s) { s.Write(Maps / "ЛОКАЛИЗАЦИЯ.txt", catalog_test::Localized("Maps") + "EN: Maps\n"); },
     Maps / "ЛОКАЛИЗАЦИЯ.txt", 12, "unknown language \"EN\" (expected one of en, fr, de, id, pl, pt, ru, es, it, tr, uk)"},
    {"a language given twice", [](auto& s) { s.Write(Maps / "ЛОКАЛИЗАЦИЯ.txt", "# names\n" + catalog_test::Localized("Maps") + "fr: Cartes\n"); },
     Maps / "ЛОКАЛИЗАЦИЯ.txt", 13, "language fr is given twice (first on line 3)"},
    {"a line that is no entry", [](auto& s) { s.Write(Maps / "ЛОКАЛИЗАЦИЯ.txt", "Maps\n" + catalog_test::Localized("Maps")); },
     Maps / "ЛОКАЛИЗАЦИЯ.txt", 1, "expected an entry \"code: text\""},
    {"a continued line without an entry", [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n  stray\n" + catalog_test::Localized("N")); },
     Cottage / "ОПИСАНИЕ.txt", 2, "a continued line must follow an entry"},
    {"an unknown section", [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("N") + "[title]\n"); },
     Cottage / "ОПИСАНИЕ.txt", 13, "unknown section [title] (expected [name], [description])"},
    {"text that is not UTF-8", [](auto& s) { s.Write(Maps / "ЛОКАЛИЗАЦИЯ.txt", "en: Maps\nfr: Cartes \xE9t\xE9\n"); },
     Maps / "ЛОКАЛИЗАЦИЯ.txt", 2, "is not valid UTF-8 text"},
    {"an unknown category", [](auto& s) { s.Write(Cottage / "КАТЕГОРИИ.txt", "houses\n\ncastles\n"); }, Cottage / "КАТЕГОРИИ.txt", 3,
     "names the category \"castles\", which does not exist"},
    {"an unknown parent", [](auto& s) { s.Write(Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", "worlds\n"); }, Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", 1,
     "names the parent category \"worlds\", which does not exist"},
    {"two parents", [](auto& s) { s.Write(Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", "buildings\nhouses\n"); }, Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", 2,
     "a category has one parent: give its folder name on one line"},
    {"a category that is its own parent", [](auto& s) { s.Write(Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", "maps\n"); },
     Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", 1, "the parent categories make a cycle: \"maps\" -> \"maps\""},
    {"parents that make a cycle", [](auto& s) { s.Write(SourceTree::Category("buildings") / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", "houses\n"); },
     SourceTree::Category("buildings") / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", 1,
     "the parent categories make a cycle: \"buildings\" -> \"houses\" -> \"buildings\""},
    {"a screenshot that is no picture file", [](auto& s) { s.Write(Cottage / "СКР" / "notes.txt", "x"); }, Cottage / "СКР" / "notes.txt", 0,
     "is not a PNG or JPEG picture (.png, .jpg or .jpeg)"},
    {"a picture that holds text", [](auto& s) { s.Write(Cottage / "СКР" / "c.png", "not a picture"); }, Cottage / "СКР" / "c.png", 0,
     "is not a PNG or JPEG picture"},
    {"a cut-off PNG", [](auto& s) {
         std::string bytes = catalog_test::ReadBytes(s / Cottage / "icon.png");
         s.Write(Cottage / "icon.png", bytes.substr(0, bytes.size() / 2));
     }, Cottage / "icon.png", 0, "cannot be decoded as PNG"},
    {"a cut-off JPEG", [](auto& s) {
         std::string bytes = catalog_test::ReadBytes(s / Cottage / "СКР" / "b.jpg");
         s.Write(Cottage / "СКР" / "b.jpg", bytes.substr(0, bytes.size() - 100));
     }, Cottage / "СКР" / "b.jpg", 0, "is a cut-off JPEG picture (it has no end-of-image marker)"},
    {"an unreadable picture", [](auto& s) { s.Remove(Maps / "icon.png"); fs::create_symlink(s / "nowhere.png", s / Maps / "icon.png"); },
     Maps / "icon.png", 0, "cannot be read: No such file or directory"},
    {"a folder name with a path separator", [](auto& s) { fs::rename(s / Cottage, s / SourceTree::Addon("up\\..\\..\\cottage")); },
     SourceTree::Addon("up\\..\\..\\cottage"), 0, "this name cannot be part of an asset key: it holds a path separator \"\\\""},
    {"a file name with a control character", [](auto& s) { fs::rename(s / Cottage / "cottage.addon", s / Cottage / "cot\ttage.addon"); },
     Cottage / "cot\ttage.addon", 0, "this name cannot be part of an asset key: it holds a control character"},
    {"a file name with a URL escape", [](auto& s) { fs::rename(s / Cottage / "cottage.addon", s / Cottage / "%2e%2e.addon"); },
     Cottage / "%2e%2e.addon", 0, "this name cannot be part of an asset key: it holds \"%\", which a key may not hold"},
    {"no add-ons folder", [](auto& s) { s.Remove("АДДОНЫ"); }, "", 0, "has no АДДОНЫ folder (the add-ons)"},
};

class BadSourceTest : public CatalogBuilderTest, public testing::WithParamInterface<BadSource> {};

TEST_P(BadSourceTest, IsReportedWithItsFileAndLineAndWritesNothing) {
    const BadSource& bad = GetParam();
    out.Write("v2/marker.txt", "the previous catalog");
    bad.Break(source);

    BuildReport report = Build();

    EXPECT_FALSE(report.Succeeded);
    const fs::path file = bad.File.empty() ? source.Root() : source / bad.File;
    std::vector<std::string> errors;
    for (const auto& problem : report.Problems.All())
        if (problem.Level == Severity::Error) errors.push_back(problem.ToString());
    const std::string expected =
        "error: " + file.string() + (bad.Line ? ":" + std::to_string(bad.Line) : "") + ": " + bad.Message;
    EXPECT_THAT(errors, testing::Contains(HasSubstr(expected))) << Messages(report);
    EXPECT_EQ(FilesBelow(out.Path()), std::vector<std::string>{"v2/marker.txt"});
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSourceTest, testing::ValuesIn(BadSources), [](const auto& info) {
    std::string name;
    for (char c : info.param.Name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(CatalogBuilderOutput, AFailedBuildDoesNotLeaveAnOutputFolderItCreated) {
    SourceTree source;
    source.Remove(Cottage / "icon.png");
    test::TempDir parent;
    EXPECT_FALSE(BuildCatalog(source.Root(), parent.Path() / "assets").Succeeded);
    EXPECT_FALSE(fs::exists(parent.Path() / "assets"));
}

// ---- what the app can show anyway -------------------------------------------------------

struct Shortcoming {
    std::string Name;
    std::function<void(const SourceTree&)> Make;
    fs::path File;
    int Line;
    std::string Message;
    std::string Sql;       // a query on the built catalog
    std::vector<Text> Rows;  // its first column
};

std::ostream& operator<<(std::ostream& stream, const Shortcoming& shortcoming) { return stream << shortcoming.Name; }

const Shortcoming Shortcomings[] = {
    {"no versions file", [](auto& s) { s.Remove(Cottage / "ВЕРСИИ.txt"); }, Cottage, 0,
     "has no ВЕРСИИ.txt; the add-on page shows no supported versions", "SELECT versions FROM addons WHERE id = 1", {Text()}},
    {"an empty versions file", [](auto& s) { s.Write(Cottage / "ВЕРСИИ.txt", "# none yet\n"); }, Cottage / "ВЕРСИИ.txt", 0,
     "is empty; the add-on page shows no supported versions", "SELECT versions FROM addons WHERE id = 1", {Text()}},
    {"no description", [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("N") + "[description]\n"); },
     Cottage / "ОПИСАНИЕ.txt", 0, "has no description; the add-on page shows an empty one",
     "SELECT en_locale || uk_locale FROM localization JOIN addons ON localization.id = descrtiption_localization_id WHERE addons.id = 1",
     {Text("")}},
    {"no categories file", [](auto& s) { s.Remove(Cottage / "КАТЕГОРИИ.txt"); }, Cottage, 0,
     "is in no category; it shows only in the list of all add-ons", "SELECT COUNT(*) FROM addons_categories WHERE addon_id = 1", {"0"}},
    {"a category listed twice", [](auto& s) { s.Write(Cottage / "КАТЕГОРИИ.txt", "houses\nhouses\n"); }, Cottage / "КАТЕГОРИИ.txt", 2,
     "lists \"houses\" again (first on line 1)", "SELECT category_id FROM addons_categories WHERE addon_id = 1", {"1", "2"}},
    {"a category without a picture", [](auto& s) { s.Remove(Maps / "icon.png"); }, Maps, 0, "has no picture; its card shows none",
     "SELECT preview_image_key FROM categories WHERE id = 3", {Text()}},
    {"a category without add-ons", [](auto& s) { s.Write(SourceTree::Addon("sky-race") / "КАТЕГОРИИ.txt", "houses\n"); }, Maps, 0,
     "has no add-ons; its list is empty", "SELECT COUNT(*) FROM addons_categories WHERE category_id = 3", {"0"}},
    {"a JPEG named .png", [](auto& s) { s.Remove(Cottage / "icon.png"); catalog_test::WriteJpeg(s / Cottage / "icon.png"); },
     Cottage / "icon.png", 0, "holds a JPEG picture under another extension; its key ends with .jpg",
     "SELECT preview_image_key FROM addons WHERE id = 1", {"v2/addons/cottage/icon.jpg"}},
    {"a stray file among the add-ons", [](auto& s) { s.Write("АДДОНЫ/readme.md", "notes"); }, "АДДОНЫ/readme.md", 0,
     "is not an add-on folder; ignored", "SELECT COUNT(*) FROM addons", {"2"}},
};

class ShortcomingTest : public CatalogBuilderTest, public testing::WithParamInterface<Shortcoming> {};

TEST_P(ShortcomingTest, IsAWarningAndTheCatalogIsBuiltAnyway) {
    const Shortcoming& shortcoming = GetParam();
    shortcoming.Make(source);

    BuildReport report = Build();

    ASSERT_TRUE(report.Succeeded) << Messages(report);
    const std::string line = shortcoming.Line ? ":" + std::to_string(shortcoming.Line) : "";
    EXPECT_THAT(Messages(report), HasSubstr("warning: " + (source / shortcoming.File).string() + line + ": " + shortcoming.Message));
    EXPECT_EQ(Column(Query(Database(), shortcoming.Sql)), shortcoming.Rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortcomingTest, testing::ValuesIn(Shortcomings), [](const auto& info) {
    std::string name;
    for (char c : info.param.Name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST_F(CatalogBuilderTest, AStrictBuildFailsOnAWarningAndWritesNothing) {
    source.Remove(Cottage / "ВЕРСИИ.txt");
    BuildReport report = BuildCatalog(source.Root(), out.Path(), {.WarningsAreErrors = true});
    EXPECT_FALSE(report.Succeeded);
    EXPECT_THAT(Messages(report), HasSubstr("error: warnings are treated as errors"));
    EXPECT_THAT(FilesBelow(out.Path()), testing::IsEmpty());
}

TEST_F(CatalogBuilderTest, SmallTransactionsBuildTheSameCatalog) {
    test::TempDir second;
    ASSERT_TRUE(Build().Succeeded);
    ASSERT_TRUE(BuildCatalog(source.Root(), second.Path(), {.StatementsPerTransaction = 1}).Succeeded);
    for (const char* table : {"localization", "addons", "categories", "addons_categories", "addon_images", "addon_files"}) {
        const std::string dump = std::string("SELECT * FROM ") + table + " ORDER BY rowid";
        EXPECT_EQ(Query(Database(), dump), Query(second.Path() / "v2" / "objectsList.db", dump)) << table;
    }
}

}  // namespace

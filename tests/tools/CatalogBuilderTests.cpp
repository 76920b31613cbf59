/*
 * Builds whole catalogs from a small source tree and checks the files, the SQLite rows and the
 * reported problems that come out. Most tests share a fixture that holds a source tree and an
 * output folder: a test first changes the source, then calls Build, then reads the result back
 * with SQL or byte by byte. Three tables drive the bulk of the cases: sources that must fail with
 * one error, sources that build with a message, and pictures that must raise no warning. The
 * remaining tests compare separate builds, to show that the output does not depend on threads,
 * repetition or transaction size.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "base/CatalogPictureSizes.h"
#include "catalog-builder/CatalogBuilder.h"
#include "catalog-builder/Pictures.h"
#include "catalog-builder/SearchIndex.h"
#include "catalog-builder/SyntheticCatalog.h"
#include "catalog-builder/Utf8.h"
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
#include "test/support/FourComponentJpeg.h"
#include "test/support/TempDir.h"
#include "test/tools/CatalogFixture.h"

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

// Takes one column out of a query's rows and keeps NULL as an empty optional, so it stays distinct
// from an empty text. A row with too few columns makes at() throw instead of reading past its end.
std::vector<Text> Column(const Rows& rows, std::size_t column = 0) {
    std::vector<Text> values;
    for (const auto& row : rows) values.push_back(row.at(column));
    return values;
}

// Ids and texts as the app reads them: through its own select statements.
std::vector<Text> Ids(const fs::path& db, const app::ICommand& command) { return Column(Query(db, command.Command())); }

// Follows a localization id to its text in one language. A NULL id throws from value(), which
// fails the test at once; an empty result means that no row was found or that the column is NULL.
Text TextOf(const fs::path& db, const Text& localizationId, const std::string& locale) {
    auto rows = Query(db, app::SelectLocalizationCommand(std::stoi(localizationId.value()), locale).Command());
    return rows.empty() ? Text() : rows[0][0];
}

// Puts each problem on its own line, with its level and place, both for searching and as the
// explanation printed when a check fails.
std::string Messages(const BuildReport& report) {
    std::string all;
    for (const auto& problem : report.Problems.All()) all += problem.ToString() + "\n";
    return all;
}

// GoogleTest constructs a new fixture for each test and each table row, so a change to `source` or
// a file in `out` never reaches another test.
class CatalogBuilderTest : public testing::Test {
protected:
    // The source is read at the time of the call, so a test has to make its changes before it.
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
        // 27 is the length of "CREATE TABLE IF NOT EXISTS " with its last space. If a command did
        // not hold that text, find would return npos and replace would throw, so a changed
        // statement cannot slip through unnoticed.
        text.replace(text.find("CREATE TABLE IF NOT EXISTS "), 27, "CREATE TABLE ");
        return Text(text);
    };
    // SQLite adds sqlite_sequence itself for AUTOINCREMENT columns, so it is left out. Ordering by
    // rowid lists the tables as they were created, which makes their order part of what is
    // checked.
    Rows schema =
        Query(Database(),
              "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY rowid");
    EXPECT_THAT(Column(schema, 0), ElementsAre("localization", "addons", "categories", "addons_categories",
                                               "addon_images", "addon_files", "seeds", "skin_images"));
    EXPECT_THAT(Column(schema, 1),
                ElementsAre(stored(app::CreateLocalizationCommand()), stored(app::CreateAddonsCommand()),
                            stored(app::CreateCategoriesCommand()), stored(app::CreateAddonsCategoriesCommand()),
                            stored(app::CreateAddonImagesCommand()), stored(app::CreateAddonFilesCommand()),
                            stored(app::CreateSeedsCommand()), stored(app::CreateSkinImagesCommand())));
}

TEST_F(CatalogBuilderTest, EveryRowAndKeyReadsBackThroughTheAppsQueries) {
    // The English text holds an apostrophe, which must come back as a single one. The second
    // argument of Localized leaves out Ukrainian, so that the entry written here, with its
    // continued line, is the only one for that language.
    source.Write(SourceTree::Addon("cottage") / "ОПИСАНИЕ.txt",
                 "[name]\n" + catalog_test::Localized("Cottage") + "[description]\n" +
                     catalog_test::Localized("It's cosy", "uk") + "uk: Затишна хата\n  з садком\n");
    BuildReport report = Build();
    ASSERT_TRUE(report.Succeeded) << Messages(report);
    const fs::path db = Database();

    // Categories in tree order: a top-level category, then its subtree.
    EXPECT_THAT(Ids(db, app::SelectCategoriesIdCommand()), ElementsAre("1", "2", "3"));
    // The command without an argument listed every category above; with an id it lists the direct
    // children. Category 1 is buildings, and its one child is houses, with id 2.
    EXPECT_THAT(Ids(db, app::SelectCategoriesIdCommand(1)), ElementsAre("2"));
    // The first column is the id of the category's name in the localization table, the second its
    // picture key. The source file is called picture.jpg, but the key always uses the name icon.
    Rows houses = Query(db, app::SelectCategoriesDataCommand(2).Command());
    EXPECT_EQ(TextOf(db, houses[0][0], "de"), "Houses (de)");
    EXPECT_EQ(houses[0][1], "v2/categories/houses/icon.jpg");

    // Add-ons in the natural order of their folders; a subcategory's add-ons belong to its
    // parent as well.
    EXPECT_THAT(Ids(db, app::SelectAddonsIdCommand()), ElementsAre("1", "2"));
    // The cottage is listed in houses, category 2, and so shows in buildings, category 1, too. The
    // sky-race add-on is in maps, category 3, alone.
    EXPECT_THAT(Ids(db, app::SelectAddonsIdCommand(1)), ElementsAre("1"));
    EXPECT_THAT(Ids(db, app::SelectAddonsIdCommand(2)), ElementsAre("1"));
    EXPECT_THAT(Ids(db, app::SelectAddonsIdCommand(3)), ElementsAre("2"));

    Rows preview = Query(db, app::SelectAddonsPreviewDataCommand(1).Command());
    EXPECT_EQ(TextOf(db, preview[0][0], "tr"), "Cottage (tr)");
    EXPECT_EQ(preview[0][1], "v2/addons/cottage/icon.png");
    Rows texts = Query(db, app::SelectAddonTextCommand(1).Command());
    EXPECT_EQ(TextOf(db, texts[0][1], "fr"), "It's cosy (fr)");
    // The continued line loses its indent and is joined to the first by a line break.
    EXPECT_EQ(TextOf(db, texts[0][1], "uk"), "Затишна хата\nз садком");
    // The supported versions are stored as one text, joined with a comma and a space.
    EXPECT_EQ(texts[0][2], "1.19, 1.20");

    // Screenshots are numbered in the natural order of their names, keeping their format.
    EXPECT_THAT(Ids(db, app::SelectAddonImages(1)), ElementsAre("v2/scr/cottage/1.png", "v2/scr/cottage/2.jpg"));
    // The source names are 1.jpg, 2.jpg and 10.jpg. Natural order compares the numbers, so 10.jpg
    // comes last and becomes 3.jpg; plain text order would put it second.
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
    // The two databases have no source file to compare with, so they are entered here, and the
    // loop adds the 12 copied files for a total of 14.
    std::vector<std::string> expected{"objectsList.db", "search.db"};
    for (const auto& [key, file] : keys) {
        expected.push_back(key);
        EXPECT_EQ(catalog_test::ReadBytes(out.Path() / "v2" / key), catalog_test::ReadBytes(source / file)) << key;
    }
    // The listing is compared place by place, so the expected names must be in sorted order, while
    // the table above is grouped by folder.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesBelow(out.Path() / "v2"), expected);
    EXPECT_EQ(report.FileCount, static_cast<int>(expected.size()));
}

// The search index too, though its languages are written on threads that finish in any order.
TEST_F(CatalogBuilderTest, BuildingTheSameSourceAgainGivesIdenticalDatabases) {
    ASSERT_TRUE(Build().Succeeded);
    for (int again = 0; again < 3; ++again) {
        test::TempDir other;
        ASSERT_TRUE(BuildCatalog(source.Root(), other.Path()).Succeeded);
        // The bytes are compared inside EXPECT_TRUE, since EXPECT_EQ would print two whole
        // databases on a failure. The build number in the message is again + 2 because the
        // fixture's own build was the first.
        for (const char* database : {"objectsList.db", "search.db"})
            EXPECT_TRUE(catalog_test::ReadBytes(out.Path() / "v2" / database) ==
                        catalog_test::ReadBytes(other.Path() / "v2" / database))
                << database << ", build " << again + 2;
    }
}

// Written by one thread, the languages finish in their own order; written by many, the English
// descriptions, first to start and far the longest, finish last. The files are the same.
TEST(SearchIndexOutput, IsTheSameWhateverOrderItsLanguagesFinishIn) {
    test::TempDir folder;
    // A generated catalog of 200 add-ons gives the index writer enough text for its threads to
    // overlap.
    const catalog::BuildReport report = catalog::BuildSyntheticCatalog(200, folder.Path());
    ASSERT_TRUE(report.Succeeded);
    const std::filesystem::path database = report.Destination / "objectsList.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    // Lengthens each English description: 4000 zero bytes become 8000 hex digits, or 4000 pairs
    // "00", and each pair is replaced by the six characters " tower", which adds 24,000
    // characters. The other languages keep their length, so English takes far longer than the
    // rest.
    EXPECT_EQ(
        sqlite3_exec(db,
                     "UPDATE localization SET en_locale = en_locale || replace(hex(zeroblob(4000)), '00', ' tower')"
                     " WHERE id IN (SELECT descrtiption_localization_id FROM addons)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The connection is closed before the index is written, so the writer finds the finished
    // changes and no other connection to the file.
    sqlite3_close(db);
    // The last argument is the number of threads: one here, eight in the next call, on the same
    // database and into separate files.
    catalog::WriteSearchIndex(database, folder.Path() / "one.db", 1);
    catalog::WriteSearchIndex(database, folder.Path() / "many.db", 8);
    EXPECT_TRUE(catalog_test::ReadBytes(folder.Path() / "one.db") ==
                catalog_test::ReadBytes(folder.Path() / "many.db"));
}

TEST_F(CatalogBuilderTest, ABuildReplacesTheWholeGenerationFolderAndNothingElse) {
    // One file lies inside the generation folder and one beside it. The build must drop the first,
    // though nothing in the source replaces it, and keep the second.
    out.Write("v2/stale.txt", "from an earlier catalog");
    out.Write("settings.json", "{}");
    ASSERT_TRUE(Build().Succeeded);
    EXPECT_FALSE(fs::exists(out.Path() / "v2" / "stale.txt"));
    EXPECT_TRUE(fs::exists(out.Path() / "settings.json"));
    EXPECT_TRUE(fs::exists(Database()));
    // Looks through the whole output folder, not just v2, so a working copy with ".v2." in its
    // name left beside the finished folder would fail the test.
    EXPECT_THAT(FilesBelow(out.Path()), testing::Not(testing::Contains(HasSubstr(".v2."))));
}

// ---- bad source material ----------------------------------------------------------------

struct BadSource {
    // Names the test as well, once its punctuation is replaced, so it must differ from the other
    // rows in letters or digits.
    std::string Name;
    // Turns the good source of a new fixture into a bad one, and runs before the build.
    std::function<void(const SourceTree&)> Break;
    fs::path File;  // relative to the source
    // 0 means that the problem belongs to the file or folder as a whole, and then no line number
    // is expected in the message.
    int Line;
    // Has to match from the start of the message but may stop early, so a row can leave out a long
    // ending.
    std::string Message;
};

// GoogleTest prints a parameter with this operator when a case fails; without it the output would
// be the raw bytes of the struct.
std::ostream& operator<<(std::ostream& stream, const BadSource& bad) { return stream << bad.Name; }

// Objects at namespace scope in one source file are initialized from top to bottom, so these two
// paths must stay above the tables that use them. Their static storage also lets the lambdas use
// them without a capture.
const fs::path Cottage = SourceTree::Addon("cottage");
const fs::path Maps = SourceTree::Category("maps");

// Each row makes one mistake, gives the path and line where it must be reported, and the text
// expected there. The lambdas take the tree as `auto& s`, which becomes a const SourceTree. A new
// row must cause exactly one error, or the test that runs the table fails on the count.
const BadSource BadSources[] = {
    {"no add-on file", [](auto& s) { s.Remove(Cottage / "cottage.addon"); }, Cottage, 0, "has no add-on file"},
    {"two add-on files", [](auto& s) { s.Write(Cottage / "extra.pack", "x"); }, Cottage, 0,
     "has several add-on files (\"cottage.addon\", \"extra.pack\"); keep one"},
    {"several files of other extensions",
     [](auto& s) {
         // With the .addon file gone, neither remaining file has a listed extension, so the
         // builder has no ground to prefer one. A single file of an unlisted extension is accepted
         // with a warning, as a row of the next table shows.
         s.Remove(Cottage / "cottage.addon");
         s.Write(Cottage / "a.bin", "x");
         s.Write(Cottage / "b.dat", "y");
     },
     Cottage, 0,
     "has no add-on file (one ending in .addon, .pack, .world, .skin, .template, .zip), and several files that could "
     "be one (\"a.bin\", \"b.dat\"); keep one"},
    {"no preview", [](auto& s) { s.Remove(Cottage / "icon.png"); }, Cottage, 0,
     "has no preview picture (icon.png or icon.jpg)"},
    {"two previews", [](auto& s) { catalog_test::WriteJpeg(s / Cottage / "icon.jpg"); }, Cottage, 0,
     "has 2 preview pictures (\"icon.jpg\", \"icon.png\"); keep one"},
    {"no screenshot folder", [](auto& s) { s.Remove(Cottage / "СКР"); }, Cottage, 0,
     "has no СКР folder; the app cannot show an add-on without screenshots"},
    {"an empty screenshot folder",
     [](auto& s) {
         // The folder is created again, because an empty screenshot folder has its own message,
         // reported on the folder, while a missing one is reported on the add-on.
         s.Remove(Cottage / "СКР");
         fs::create_directories(s / Cottage / "СКР");
     },
     Cottage / "СКР", 0, "holds no screenshots; the app cannot show an add-on without them"},
    {"no description file", [](auto& s) { s.Remove(Cottage / "ОПИСАНИЕ.txt"); }, Cottage, 0,
     "has no ОПИСАНИЕ.txt (the add-on's name and description)"},
    {"no name section",
     [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[description]\n" + catalog_test::Localized("D")); },
     Cottage / "ОПИСАНИЕ.txt", 0, "has no [name] section"},
    {"a name without English",
     [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("N", "en")); },
     Cottage / "ОПИСАНИЕ.txt", 0, "the [name] has no text in en; English is required"},
    {"a name with an empty English entry",
     [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("N", "en") + "en:\n"); },
     Cottage / "ОПИСАНИЕ.txt", 0, "the [name] has no text in en"},
    {"a description without English",
     [](auto& s) {
         // The name is complete and only the description lacks English, so the single error has to
         // be about the description.
         s.Write(Cottage / "ОПИСАНИЕ.txt",
                 "[name]\n" + catalog_test::Localized("N") + "[description]\n" + catalog_test::Localized("D", "en"));
     },
     Cottage / "ОПИСАНИЕ.txt", 0, "the [description] has no text in en"},
    {"a category name without English",
     [](auto& s) { s.Write(Maps / "ЛОКАЛИЗАЦИЯ.txt", catalog_test::Localized("Maps", "en")); },
     Maps / "ЛОКАЛИЗАЦИЯ.txt", 0, "the category's name has no text in en"},
    {"no category name file", [](auto& s) { s.Remove(Maps / "ЛОКАЛИЗАЦИЯ.txt"); }, Maps, 0,
     "has no ЛОКАЛИЗАЦИЯ.txt (the category's name)"},
    {"a language code in capitals",
     [](auto& s) { s.Write(Maps / "ЛОКАЛИЗАЦИЯ.txt", catalog_test::Localized("Maps", "en") + "EN: Maps\n"); },
     Maps / "ЛОКАЛИЗАЦИЯ.txt", 11, "unknown language \"EN\"; did you mean en?"},
    {"a regional language code with its continued lines",
     [](auto& s) {
         s.Write(Cottage / "ОПИСАНИЕ.txt",
                 "[name]\n" + catalog_test::Localized("N", "pt") + "pt_BR: Chalé\n  aconchegante\n  no campo\n");
     },
     Cottage / "ОПИСАНИЕ.txt", 12, "unknown language \"pt_BR\"; did you mean pt?"},
    {"an unknown language",
     [](auto& s) { s.Write(Maps / "ЛОКАЛИЗАЦИЯ.txt", catalog_test::Localized("Maps") + "xx: Maps\n"); },
     Maps / "ЛОКАЛИЗАЦИЯ.txt", 12,
     "unknown language \"xx\" (expected one of en, fr, de, id, pl, pt, ru, es, it, tr, uk)"},
    {"entries before the first section",
     [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", catalog_test::Localized("N")); }, Cottage / "ОПИСАНИЕ.txt", 1,
     "an entry before the first section (start with [name] or [description])"},
    {"a misspelt section",
     [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[Name]\n" + catalog_test::Localized("N")); },
     Cottage / "ОПИСАНИЕ.txt", 1, "unknown section [Name]; did you mean [name]?"},
    {"a misspelt description file",
     [](auto& s) { fs::rename(s / Cottage / "ОПИСАНИЕ.txt", s / Cottage / "Описание.txt"); }, Cottage, 0,
     "has no ОПИСАНИЕ.txt (the add-on's name and description) (there is \"Описание.txt\": names are matched exactly"},
    {"a language given twice",
     [](auto& s) { s.Write(Maps / "ЛОКАЛИЗАЦИЯ.txt", "# names\n" + catalog_test::Localized("Maps") + "fr: Cartes\n"); },
     Maps / "ЛОКАЛИЗАЦИЯ.txt", 13, "language fr is given twice (first on line 3)"},
    {"a line that is no entry",
     [](auto& s) { s.Write(Maps / "ЛОКАЛИЗАЦИЯ.txt", "Maps\n" + catalog_test::Localized("Maps")); },
     Maps / "ЛОКАЛИЗАЦИЯ.txt", 1, "expected an entry \"code: text\""},
    {"a continued line without an entry",
     [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n  stray\n" + catalog_test::Localized("N")); },
     Cottage / "ОПИСАНИЕ.txt", 2, "a continued line must follow an entry"},
    {"an unknown section",
     [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("N") + "[title]\n"); },
     Cottage / "ОПИСАНИЕ.txt", 13, "unknown section [title] (expected [name], [description])"},
    {"text that is not UTF-8", [](auto& s) { s.Write(Maps / "ЛОКАЛИЗАЦИЯ.txt", "en: Maps\nfr: Cartes \xE9t\xE9\n"); },
     Maps / "ЛОКАЛИЗАЦИЯ.txt", 2, "is not valid UTF-8 text"},
    {"an unknown category", [](auto& s) { s.Write(Cottage / "КАТЕГОРИИ.txt", "houses\n\ncastles\n"); },
     Cottage / "КАТЕГОРИИ.txt", 3, "no category named \"castles\""},
    {"a category name without its number", [](auto& s) { fs::rename(s / Maps, s / SourceTree::Category("3-maps")); },
     SourceTree::Addon("sky-race") / "КАТЕГОРИИ.txt", 1, "no category named \"maps\"; there is \"3-maps\""},
    {"a misspelt category", [](auto& s) { s.Write(Cottage / "КАТЕГОРИИ.txt", "house\n"); }, Cottage / "КАТЕГОРИИ.txt",
     1, "no category named \"house\"; there is \"houses\""},
    {"an unknown parent", [](auto& s) { s.Write(Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", "worlds\n"); },
     Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", 1, "no category named \"worlds\""},
    {"two parents", [](auto& s) { s.Write(Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", "buildings\nhouses\n"); },
     Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", 2, "a category has one parent: give its folder name on one line"},
    {"a category that is its own parent", [](auto& s) { s.Write(Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", "maps\n"); },
     Maps / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", 1, "the parent categories make a cycle: \"maps\" -> \"maps\""},
    {"parents that make a cycle",
     [](auto& s) { s.Write(SourceTree::Category("buildings") / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", "houses\n"); },
     SourceTree::Category("buildings") / "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt", 1,
     "the parent categories make a cycle: \"buildings\" -> \"houses\" -> \"buildings\""},
    {"a screenshot that is no picture file", [](auto& s) { s.Write(Cottage / "СКР" / "notes.txt", "x"); },
     Cottage / "СКР" / "notes.txt", 0, "is not a PNG or JPEG picture (.png, .jpg or .jpeg)"},
    {"a picture that holds text", [](auto& s) { s.Write(Cottage / "СКР" / "c.png", "not a picture"); },
     Cottage / "СКР" / "c.png", 0, "is not a PNG or JPEG picture"},
    {"a cut-off PNG",
     [](auto& s) {
         // The first half still starts like a PNG, so the file is recognised by its content and
         // fails later, when it is decoded.
         std::string bytes = catalog_test::ReadBytes(s / Cottage / "icon.png");
         s.Write(Cottage / "icon.png", bytes.substr(0, bytes.size() / 2));
     },
     Cottage / "icon.png", 0, "cannot be decoded as PNG"},
    {"a cut-off JPEG",
     [](auto& s) {
         // The end-of-image marker is the last thing in a JPEG, so cutting 100 bytes removes it
         // and leaves the headers whole. The picture's size can still be read, and the error must
         // name the missing marker.
         std::string bytes = catalog_test::ReadBytes(s / Cottage / "СКР" / "b.jpg");
         s.Write(Cottage / "СКР" / "b.jpg", bytes.substr(0, bytes.size() - 100));
     },
     Cottage / "СКР" / "b.jpg", 0, "is a cut-off JPEG picture (it has no end-of-image marker)"},
    {"a JPEG in CMYK",
     [](auto& s) {
         // The vector holds one colour value per pixel, so its length must be width times height:
         // 24 × 16 = 384.
         s.Write(Cottage / "СКР" / "b.jpg",
                 test::FourComponentJpeg(24, 16, std::vector<uint32_t>(24 * 16, 0xC02020), test::JpegInks::Cmyk));
     },
     Cottage / "СКР" / "b.jpg", 0,
     "is a JPEG picture in the CMYK colour model, which is made for print: the app would show its colours wrong. "
     "Save it again as an RGB JPEG or as a PNG"},
    {"a JPEG in YCCK",
     [](auto& s) {
         // This row puts the four-component picture in a preview, the row before in a screenshot,
         // so both kinds of picture are covered.
         s.Write(SourceTree::Addon("sky-race") / "icon.jpg",
                 test::FourComponentJpeg(128, 128, std::vector<uint32_t>(128 * 128, 0x2040C0), test::JpegInks::Ycck));
     },
     SourceTree::Addon("sky-race") / "icon.jpg", 0, "is a JPEG picture in the YCCK (CMYK) colour model"},
    {"an unreadable picture",
     [](auto& s) {
         // The target is inside the source but does not exist. The expected error is therefore the
         // system's own for a missing file, not the one for links that lead out.
         s.Remove(Maps / "icon.png");
         fs::create_symlink(s / "nowhere.png", s / Maps / "icon.png");
     },
     Maps / "icon.png", 0, "cannot be read: No such file or directory"},
    {"a NUL byte in a text",
     [](auto& s) {
         // The length 13 is given because a string built from the bare literal would end at the
         // NUL. It counts the whole line: "en: Cot" is 7, the NUL 1, "tage" 4 and the line break
         // 1.
         s.Write(Cottage / "ОПИСАНИЕ.txt",
                 "[name]\n" + std::string("en: Cot\0tage\n", 13) + catalog_test::Localized("C", "en"));
     },
     Cottage / "ОПИСАНИЕ.txt", 2,
     "holds a NUL byte (\\x00), which a catalog text cannot hold; remove it (a file saved as UTF-16 is full of them: "
     "save it as UTF-8)"},
    {"a folder name with a path separator",
     [](auto& s) { fs::rename(s / Cottage, s / SourceTree::Addon("up\\..\\..\\cottage")); },
     SourceTree::Addon("up\\..\\..\\cottage"), 0,
     "this name cannot be part of an asset key: it holds a path separator \"\\\""},
    {"a file name with a control character",
     [](auto& s) { fs::rename(s / Cottage / "cottage.addon", s / Cottage / "cot\ttage.addon"); },
     Cottage / "cot\ttage.addon", 0, "this name cannot be part of an asset key: it holds a control character"},
    {"a file name with a URL escape",
     [](auto& s) { fs::rename(s / Cottage / "cottage.addon", s / Cottage / "%2e%2e.addon"); }, Cottage / "%2e%2e.addon",
     0, "this name cannot be part of an asset key: it holds \"%\", which a key may not hold"},
    {"no add-ons folder", [](auto& s) { s.Remove("АДДОНЫ"); }, "", 0, "has no АДДОНЫ folder (the add-ons)"},

    // Hostile material: every case costs nothing and reads nothing outside the source.
    {"a PNG header claiming 60000 × 60000",
     [](auto& s) { s.Write(Cottage / "icon.png", catalog_test::PngHeaderOnly(60000, 60000)); }, Cottage / "icon.png", 0,
     "is 60000 × 60000 pixels, over the limit of 4096 × 4096 for a preview"},
    {"a screenshot over the limit",
     [](auto& s) { s.Write(Cottage / "СКР" / "a.png", catalog_test::PngHeaderOnly(5000, 2800)); },
     Cottage / "СКР" / "a.png", 0, "is 5000 × 2800 pixels, over the limit of 4096 × 4096 for a screenshot"},
    {"a JPEG header claiming 65000 × 65000",
     [](auto& s) {
         // Start of image, an APP0 segment, a frame header of 65000 × 65000 with three
         // components, end of image.
         const unsigned char bytes[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J',  'F',  0xFF, 0xC0,
                                        0x00, 0x11, 0x08, 0xFD, 0xE8, 0xFD, 0xE8, 0x03, 1,    0x11,
                                        0,    2,    0x11, 0,    3,    0x11, 0,    0xFF, 0xD9};
         // The array holds zero bytes, so the string is built from a pointer and a size; without
         // the size it would end at the first zero.
         s.Write(Cottage / "СКР" / "b.jpg", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
     },
     Cottage / "СКР" / "b.jpg", 0, "is 65000 × 65000 pixels, over the limit of 4096 × 4096 for a screenshot"},
    {"a picture file over the byte limit",
     [](auto& s) { s.Write(Cottage / "СКР" / "c.png", std::string(33u << 20, 'x')); }, Cottage / "СКР" / "c.png", 0,
     "is too large a picture file: it is 33 MiB, over the limit of 32 MiB"},
    {"a text file over the byte limit", [](auto& s) { s.Write(Cottage / "ВЕРСИИ.txt", std::string(2u << 20, 'x')); },
     Cottage / "ВЕРСИИ.txt", 0, "is too large a text file: it is 2.0 MiB, over the limit of 1.0 MiB"},
    {"an add-on file linked to a system file",
     [](auto& s) {
         // The link keeps the name and extension of a proper add-on file, so nothing but its
         // target gives it away. Its target must be checked before any content is copied into the
         // catalog.
         s.Remove(Cottage / "cottage.addon");
         fs::create_symlink("/etc/passwd", s / Cottage / "cottage.addon");
     },
     Cottage / "cottage.addon", 0,
     "is a symbolic link that leads out of the source (to /etc/passwd); only files inside the source are read"},
    {"a screenshot folder linked out of the source",
     [](auto& s) {
         // Here the whole folder is a link, so the check has to come before the builder lists the
         // folder, or files from elsewhere would count as screenshots.
         s.Remove(Cottage / "СКР");
         fs::create_directory_symlink("/usr/share", s / Cottage / "СКР");
     },
     Cottage / "СКР", 0, "is a symbolic link that leads out of the source (to /usr/share)"},
    {"a link that climbs out of the source",
     [](auto& s) {
         // A relative target is resolved from the folder that holds the link, and these steps
         // climb above the source root. The text of the link alone does not show where it ends; it
         // has to be resolved first.
         s.Remove(Maps / "icon.png");
         fs::create_symlink("../../../../etc/hostname", s / Maps / "icon.png");
     },
     Maps / "icon.png", 0, "is a symbolic link that leads out of the source"},
    {"an add-on file that is a pipe",
     [](auto& s) {
         // Opening a pipe for reading blocks until something opens it for writing, and nothing
         // here does. The builder has to look at the file type before it opens the file, or the
         // test would hang.
         s.Remove(Cottage / "cottage.addon");
         ::mkfifo((s / Cottage / "cottage.addon").c_str(), 0600);
     },
     Cottage / "cottage.addon", 0, "is neither a regular file nor a folder; only those are read"},
    {"a folder name that is not UTF-8",
     [](auto& s) { fs::rename(s / Cottage, s / SourceTree::Addon("cot\xFF\xFEtage")); },
     SourceTree::Addon("cot\xFF\xFEtage"), 0, "this name is not valid UTF-8 text; rename it"},
    {"pictures of an art description not painted yet",
     [](auto& s) {
         // With art.txt present, missing pictures have one common cause. Both add-ons lose their
         // screenshots and previews here, yet one error on art.txt is expected instead of one for
         // each missing item.
         s.Write("art.txt", "seed 1\n");
         for (const char* addon : {"cottage", "sky-race"}) {
             s.Remove(SourceTree::Addon(addon) / "СКР");
             // The cottage has a PNG preview and sky-race a JPEG one, so both names are tried on
             // each add-on, and one of the two is absent each time.
             for (const char* icon : {"icon.png", "icon.jpg"}) s.Remove(SourceTree::Addon(addon) / icon);
         }
     },
     "art.txt", 0, "the pictures of this source are painted from art.txt and are not painted yet"},
};

// Joins the fixture with a table row, so each row starts from an unbroken source and an empty
// output folder.
class BadSourceTest : public CatalogBuilderTest, public testing::WithParamInterface<BadSource> {};

TEST_P(BadSourceTest, IsReportedWithItsFileAndLineAndWritesNothing) {
    const BadSource& bad = GetParam();
    // Stands for a catalog built earlier. After the failed build it must be the only file in the
    // output, which shows both that the old catalog was kept and that nothing new was written.
    out.Write("v2/marker.txt", "the previous catalog");
    bad.Break(source);

    BuildReport report = Build();

    EXPECT_FALSE(report.Succeeded);
    // An empty File stands for the source root. It is not joined like the others, since
    // std::filesystem adds a trailing separator when an empty path is appended, and the text would
    // no longer match.
    const fs::path file = bad.File.empty() ? source.Root() : source / bad.File;
    std::vector<std::string> errors;
    // Warnings and notes may come along with a mistake; only errors are collected for the two
    // checks below.
    for (const auto& problem : report.Problems.All())
        if (problem.Level == Severity::Error) errors.push_back(problem.ToString());
    // Builds the full text expected, for instance "error: <path of ЛОКАЛИЗАЦИЯ.txt>:11: unknown
    // language ...", or without ":11" when Line is 0. The path goes through DisplayText because
    // some rows use names with a tab or with bytes that are not UTF-8, which are not printed as
    // they are.
    const std::string expected = "error: " + catalog::DisplayText(file.string()) +
                                 (bad.Line ? ":" + std::to_string(bad.Line) : "") + ": " + bad.Message;
    EXPECT_THAT(errors, testing::Contains(HasSubstr(expected))) << Messages(report);
    // One mistake, one error: nothing else is reported as an error in its wake.
    EXPECT_EQ(errors.size(), 1u) << Messages(report);
    EXPECT_EQ(FilesBelow(out.Path()), std::vector<std::string>{"v2/marker.txt"});
}

// Each character other than an ASCII letter or digit becomes an underscore, as GoogleTest
// requires: "no add-on file" becomes "no_add_on_file". No index is added, so two rows whose names
// differ in punctuation alone would clash.
INSTANTIATE_TEST_SUITE_P(Cases, BadSourceTest, testing::ValuesIn(BadSources), [](const auto& test) {
    std::string name;
    for (char c : test.param.Name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(CatalogBuilderOutput, AFailedBuildDoesNotLeaveAnOutputFolderItCreated) {
    SourceTree source;
    source.Remove(Cottage / "icon.png");
    test::TempDir parent;
    // The folder "assets" does not exist before the call, unlike the output folder of the fixture.
    // A failed build has to leave its parent as it was, without even an empty folder.
    EXPECT_FALSE(BuildCatalog(source.Root(), parent.Path() / "assets").Succeeded);
    EXPECT_FALSE(fs::exists(parent.Path() / "assets"));
}

// ---- what the app can show anyway -------------------------------------------------------

struct Shortcoming {
    std::string Name;
    // Runs on a good source before the build, like Break above, but what it does must leave a
    // catalog that can still be built.
    std::function<void(const SourceTree&)> Make;
    fs::path File;
    int Line;
    // Compared from its start and may stop early, as in the table of bad sources.
    std::string Message;
    std::string Sql;         // a query on the built catalog
    std::vector<Text> Rows;  // its first column
    // The level expected at the start of the message. Rows that leave it out expect a warning; the
    // README and LICENSE rows set "note".
    std::string Level = "warning";
};

std::ostream& operator<<(std::ostream& stream, const Shortcoming& shortcoming) { return stream << shortcoming.Name; }

// Each row names a message and a query whose result shows what the catalog holds in spite of it.
// Text() in the expected rows is a NULL and Text("") an empty text; the two are not equal. In the
// queries the cottage is add-on 1, sky-race add-on 2 and maps category 3.
const Shortcoming Shortcomings[] = {
    {"no versions file",
     [](auto& s) { s.Remove(Cottage / "ВЕРСИИ.txt"); },
     Cottage,
     0,
     "has no ВЕРСИИ.txt; the add-on page shows no supported versions",
     "SELECT versions FROM addons WHERE id = 1",
     {Text()}},
    {"an empty versions file",
     [](auto& s) { s.Write(Cottage / "ВЕРСИИ.txt", "# none yet\n"); },
     Cottage / "ВЕРСИИ.txt",
     0,
     "is empty; the add-on page shows no supported versions",
     "SELECT versions FROM addons WHERE id = 1",
     {Text()}},
    {"no description",
     [](auto& s) { s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("N") + "[description]\n"); },
     Cottage / "ОПИСАНИЕ.txt",
     0,
     "has no description; the add-on page shows an empty one",
     "SELECT en_locale || uk_locale FROM localization JOIN addons ON localization.id = descrtiption_localization_id "
     "WHERE addons.id = 1",
     {Text("")}},
    {"no categories file",
     [](auto& s) { s.Remove(Cottage / "КАТЕГОРИИ.txt"); },
     Cottage,
     0,
     "is in no category; it shows only in the list of all add-ons",
     "SELECT COUNT(*) FROM addons_categories WHERE addon_id = 1",
     {"0"}},
    {"a category listed twice",
     [](auto& s) { s.Write(Cottage / "КАТЕГОРИИ.txt", "houses\nhouses\n"); },
     Cottage / "КАТЕГОРИИ.txt",
     2,
     "lists \"houses\" again (first on line 1)",
     "SELECT category_id FROM addons_categories WHERE addon_id = 1",
     {"1", "2"}},
    {"a category without a picture",
     [](auto& s) { s.Remove(Maps / "icon.png"); },
     Maps,
     0,
     "has no picture; its card shows none",
     "SELECT preview_image_key FROM categories WHERE id = 3",
     {Text()}},
    {"a category without add-ons",
     [](auto& s) { s.Write(SourceTree::Addon("sky-race") / "КАТЕГОРИИ.txt", "houses\n"); },
     Maps,
     0,
     "has no add-ons; its list is empty",
     "SELECT COUNT(*) FROM addons_categories WHERE category_id = 3",
     {"0"}},
    {"a JPEG named .png",
     [](auto& s) {
         // The name says PNG and the content is JPEG. The content decides, so the key in the
         // database ends with .jpg.
         s.Remove(Cottage / "icon.png");
         catalog_test::WriteJpeg(s / Cottage / "icon.png");
     },
     Cottage / "icon.png",
     0,
     "holds a JPEG picture under another extension; its key ends with .jpg",
     "SELECT preview_image_key FROM addons WHERE id = 1",
     {"v2/addons/cottage/icon.jpg"}},
    {"a stray file among the add-ons",
     [](auto& s) { s.Write("АДДОНЫ/readme.md", "notes"); },
     "АДДОНЫ/readme.md",
     0,
     "is not an add-on folder; ignored",
     "SELECT COUNT(*) FROM addons",
     {"2"}},

    // Texts.
    {"a name missing languages",
     [](auto& s) {
         // The name lacks Portuguese and the description is complete, so the message is about the
         // name alone. The query shows the English text stored in the pt column, so the app needs
         // no fallback of its own.
         s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("Cottage", "pt") + "[description]\n" +
                                               catalog_test::Localized("Cosy"));
     },
     Cottage / "ОПИСАНИЕ.txt",
     0,
     "the [name] has no text in pt; the English text is shown there",
     "SELECT pt_locale FROM localization JOIN addons ON localization.id = addon_name_localization_id WHERE addons.id = "
     "1",
     {"Cottage (en)"}},
    {"a name and a description missing the same languages",
     [](auto& s) {
         // Both texts have English and German and lack the same nine of the eleven languages, so
         // one message covers both and gives the list once.
         s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\nen: Cottage\nde: Hütte\n[description]\nen: Cosy\nde: Gemütlich\n");
     },
     Cottage / "ОПИСАНИЕ.txt",
     0,
     "the [name] and the [description] have no text in fr, id, pl, pt, ru, es, it, tr, uk; the English text is "
     "shown there",
     "SELECT uk_locale FROM localization JOIN addons ON localization.id = addon_name_localization_id WHERE addons.id = "
     "1",
     {"Cottage"}},
    {"a name and a description missing different languages",
     [](auto& s) {
         // The missing languages differ, so each text is named with its own, still in a single
         // message.
         s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("Cottage", "pt") + "[description]\n" +
                                               catalog_test::Localized("Cosy", "uk"));
     },
     Cottage / "ОПИСАНИЕ.txt",
     0,
     "the [name] has no text in pt and the [description] none in uk; the English text is shown there",
     "SELECT COUNT(*) FROM addons",
     {"2"}},
    {"a description with paragraphs",
     [](auto& s) {
         // The first two lines join with one line break. The two empty lines before the second
         // paragraph shrink to one, and the empty line before the German entry is not part of the
         // text.
         s.Write(Cottage / "ОПИСАНИЕ.txt",
                 "[name]\n" + catalog_test::Localized("Cottage") +
                     "[description]\nen: First paragraph,\n  its second line.\n\n\n  Second paragraph.\n\nde: Text\n");
     },
     Cottage / "ОПИСАНИЕ.txt",
     0,
     "the [description] has no text in fr, id",
     "SELECT en_locale FROM localization JOIN addons ON localization.id = descrtiption_localization_id WHERE addons.id "
     "= 1",
     {"First paragraph,\nits second line.\n\nSecond paragraph."}},
    {"a long name",
     [](auto& s) {
         s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\nen: " + std::string(30, 'a') + " " + std::string(40, 'b') + "\n" +
                                               catalog_test::Localized("Cottage", "en"));
     },
     Cottage / "ОПИСАНИЕ.txt",
     2,
     "the [name] in en is 71 characters long, over the 60 a catalog text should keep to",
     "SELECT COUNT(*) FROM addons",
     {"2"}},
    {"a word longer than a line",
     [](auto& s) {
         s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("Cottage") + "[description]\n" +
                                               catalog_test::Localized("D", "ru") + "ru: " + std::string(60, 'z') +
                                               "\n");
     },
     Cottage / "ОПИСАНИЕ.txt",
     24,
     "the [description] in ru has 60 characters without a space",
     "SELECT COUNT(*) FROM addons",
     {"2"}},

    {"a name the top bar cuts in one language",
     [](auto& s) {
         s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("Cottage", "de") +
                                               "de: Die Überlebenskunstwerkstättenausstattung\n[description]\n" +
                                               catalog_test::Localized("Cosy"));
     },
     Cottage / "ОПИСАНИЕ.txt",
     12,
     "the [name] in de does not fit in the add-on page's top bar even at its smallest size: the app cuts it short "
     "with \"…\" there",
     "SELECT de_locale FROM localization JOIN addons ON localization.id = addon_name_localization_id WHERE addons.id = "
     "1",
     {"Die Überlebenskunstwerkstättenausstattung"}},
    {"a one-word category name its card cuts",
     [](auto& s) {
         s.Write(SourceTree::Category("maps") / "ЛОКАЛИЗАЦИЯ.txt",
                 catalog_test::Localized("Maps", "de") + "de: Überlebenskunstwerkstätten\n");
     },
     SourceTree::Category("maps") / "ЛОКАЛИЗАЦИЯ.txt",
     11,
     "the category's name in de does not fit on its card even at its smallest size",
     "SELECT COUNT(*) FROM categories",
     {"3"}},
    {"a word longer than a line on a continued line",
     [](auto& s) {
         s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("Cottage") +
                                               "[description]\nen: A first line,\n  a second,\n\n  " +
                                               std::string(55, 'z') + " after a paragraph\n" +
                                               catalog_test::Localized("D", "en"));
     },
     Cottage / "ОПИСАНИЕ.txt",
     17,
     "the [description] in en has 55 characters without a space",
     "SELECT COUNT(*) FROM addons",
     {"2"}},

    // Markup the app shows as written: anything but paired <b> and <i>.
    {"size markup in a name",
     [](auto& s) {
         // The tags are kept in the database as written. The message lists both the opening and
         // the closing tag, since neither is of a kind that a catalog text may carry.
         s.Write(Cottage / "ОПИСАНИЕ.txt",
                 "[name]\nen: <size=20000>W</size>\n[description]\n" + catalog_test::Localized("D"));
     },
     Cottage / "ОПИСАНИЕ.txt",
     2,
     "the [name] in en: the app shows <size=20000>, </size> as written; a catalog text may carry only <b> and <i>, "
     "each closed in the same text",
     "SELECT en_locale FROM localization JOIN addons ON localization.id = addon_name_localization_id WHERE addons.id = "
     "1",
     {"<size=20000>W</size>"}},
    {"a bold left open in one language of a description",
     [](auto& s) {
         s.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("Cottage") +
                                               "[description]\nen: <b>Cosy</b> and <i>calm</i>\nde: <b>Gemütlich\n");
     },
     Cottage / "ОПИСАНИЕ.txt",
     15,
     "the [description] in de: the app shows <b> as written",
     "SELECT COUNT(*) FROM addons",
     {"2"}},
    {"a bold closed in the versions that it did not open",
     [](auto& s) { s.Write(Cottage / "ВЕРСИИ.txt", "1.20</b>\n<i>1.21</i>\n"); },
     Cottage / "ВЕРСИИ.txt",
     0,
     "the versions: the app shows </b> as written",
     "SELECT versions FROM addons WHERE id = 1",
     {"1.20</b>, <i>1.21</i>"}},
    {"a tag of another markup in a category's name",
     [](auto& s) { s.Write(SourceTree::Category("maps") / "ЛОКАЛИЗАЦИЯ.txt", "en: <u>Maps</u><br>\n"); },
     SourceTree::Category("maps") / "ЛОКАЛИЗАЦИЯ.txt",
     1,
     "the category's name in en: the app shows <u>, </u>, <br> as written",
     "SELECT COUNT(*) FROM categories",
     {"3"}},

    // Files beside an add-on.
    {"a README beside an add-on",
     [](auto& s) { s.Write(Cottage / "README.md", "# Cottage"); },
     Cottage / "README.md",
     0,
     "is not part of the catalog; ignored",
     "SELECT addon_key FROM addon_files WHERE addon_id = 1",
     {"v2/addons/cottage/cottage.addon"},
     "note"},
    {"a LICENSE beside an add-on",
     [](auto& s) { s.Write(Cottage / "LICENSE", "MIT"); },
     Cottage / "LICENSE",
     0,
     "is not part of the catalog; ignored",
     "SELECT addon_key FROM addon_files WHERE addon_id = 1",
     {"v2/addons/cottage/cottage.addon"},
     "note"},
    {"an add-on file of an unlisted extension",
     [](auto& s) { fs::rename(s / Cottage / "cottage.addon", s / Cottage / "cottage.tar.gz"); },
     Cottage / "cottage.tar.gz",
     0,
     "is taken as the add-on file, though its extension is none of .addon, .pack, .world, .skin, .template, .zip; "
     "the game may not take it",
     "SELECT addon_key FROM addon_files WHERE addon_id = 1",
     {"v2/addons/cottage/cottage.tar.gz"}},
    {"a stray file beside the add-on file",
     [](auto& s) { s.Write(Cottage / "notes.doc", "x"); },
     Cottage / "notes.doc",
     0,
     "is not part of an add-on; ignored",
     "SELECT addon_key FROM addon_files WHERE addon_id = 1",
     {"v2/addons/cottage/cottage.addon"}},

    // Pictures.
    {"a PNG that libpng warns about",
     [](auto& s) {
         // A text chunk with a wrong checksum after the header chunk: libpng drops it and warns.
         std::string png = catalog_test::ReadBytes(s / Cottage / "icon.png");
         // 33 is the end of the header chunk: 8 bytes of signature, then 4 of length, 4 of type,
         // 13 of data and 4 of checksum. The new chunk is 15 bytes long: a length of 3, the type,
         // 3 bytes of data and a zero checksum that does not fit them. The length is passed
         // because the literal holds zero bytes.
         png.insert(33, std::string("\0\0\0\x03tEXta\0b\0\0\0\0", 15));
         s.Write(Cottage / "icon.png", png);
     },
     Cottage / "icon.png",
     0,
     "libpng warns: tEXt: CRC error; the app shows the picture anyway",
     "SELECT preview_image_key FROM addons WHERE id = 1",
     {"v2/addons/cottage/icon.png"}},
    {"a preview that is not square",
     [](auto& s) { catalog_test::WritePng(s / Cottage / "icon.png", 40, 200, 128); },
     Cottage / "icon.png",
     0,
     "is 200 × 128 pixels; a preview should be square (256 × 256 to 512 × 512 is best)",
     "SELECT COUNT(*) FROM addons",
     {"2"}},
    {"a tiny preview",
     [](auto& s) { catalog_test::WritePng(s / Cottage / "icon.png", 40, 16, 16); },
     Cottage / "icon.png",
     0,
     "is 16 × 16 pixels; a preview should be at least 128 × 128",
     "SELECT COUNT(*) FROM addons",
     {"2"}},
    {"a category picture that is neither",
     [](auto& s) { catalog_test::WritePng(s / Maps / "icon.png", 30, 100, 50); },
     Maps / "icon.png",
     0,
     "is 100 × 50 pixels; a category picture should be square and at least 128 × 128",
     "SELECT COUNT(*) FROM categories",
     {"3"}},
    {"a screenshot of a narrow strip",
     [](auto& s) { catalog_test::WritePng(s / Cottage / "СКР" / "a.png", 60, 670, 78); },
     Cottage / "СКР" / "a.png",
     0,
     "is 670 × 78 pixels (aspect 8.59); a screenshot should be landscape, from 4:3 to 21:9",
     "SELECT COUNT(*) FROM addon_images WHERE addon_id = 1",
     {"2"}},
    {"a portrait screenshot",
     [](auto& s) { catalog_test::WritePng(s / Cottage / "СКР" / "a.png", 60, 90, 160); },
     Cottage / "СКР" / "a.png",
     0,
     "is 90 × 160 pixels (aspect 0.56)",
     "SELECT COUNT(*) FROM addon_images WHERE addon_id = 1",
     {"2"}},
    {"a preview larger than its largest slot",
     [](auto& s) { catalog_test::WritePng(s / Cottage / "icon.png", 40, 1051, 591); },
     Cottage / "icon.png",
     0,
     "is 1051 × 591 pixels; a preview should be square",
     "SELECT preview_image_key FROM addons WHERE id = 1",
     {"v2/addons/cottage/icon.png"}},
    {"a tiny screenshot",
     [](auto& s) { catalog_test::WritePng(s / Cottage / "СКР" / "a.png", 60, 192, 108 - 1); },
     Cottage / "СКР" / "a.png",
     0,
     "is 192 × 107 pixels; a screenshot should be at least 128 pixels high, or it shows blurred across the add-on "
     "page",
     "SELECT COUNT(*) FROM addon_images WHERE addon_id = 1",
     {"2"}},
    {"a copy of a screenshot",
     [](auto& s) { fs::copy_file(s / Cottage / "СКР" / "a.png", s / Cottage / "СКР" / "c.png"); },
     Cottage / "СКР" / "c.png",
     0,
     "shows the same picture as АДДОНЫ/cottage/СКР/a.png; the app would show it twice",
     "SELECT COUNT(*) FROM addon_images WHERE addon_id = 1",
     {"3"}},
    {"another add-on's preview",
     [](auto& s) {
         // The JPEG that came with the tree is removed first; a second preview beside it would be
         // an error and stop the build.
         s.Remove(SourceTree::Addon("sky-race") / "icon.jpg");
         // The copy has the same bytes as the cottage's preview. The later add-on gets the
         // warning, which points back to the earlier one, and the picture still keeps a key of its
         // own.
         fs::copy_file(s / Cottage / "icon.png", s / SourceTree::Addon("sky-race") / "icon.png");
     },
     SourceTree::Addon("sky-race") / "icon.png",
     0,
     "shows the same picture as АДДОНЫ/cottage/icon.png",
     "SELECT preview_image_key FROM addons WHERE id = 2",
     {"v2/addons/sky-race/icon.png"}},
    {"a transparent preview",
     [](auto& s) { catalog_test::WriteFlatPng(s / Cottage / "icon.png", 128, 128, 0x20408000); },
     Cottage / "icon.png",
     0,
     "is 128 × 128 pixels, 100 % of them transparent",
     "SELECT COUNT(*) FROM addons",
     {"2"}},
    {"a white preview on transparency",
     [](auto& s) { catalog_test::WriteFlatPng(s / Cottage / "icon.png", 128, 128, 0xFFFFFFFF, 64); },
     Cottage / "icon.png",
     0,
     "is 128 × 128 pixels, 100 % of them one colour on a light background",
     "SELECT COUNT(*) FROM addons",
     {"2"}},
    {"a preview of one colour",
     [](auto& s) { catalog_test::WriteFlatPng(s / Cottage / "icon.png", 256, 256, 0x3070C0FF); },
     Cottage / "icon.png",
     0,
     "is 256 × 256 pixels, 100 % of them one colour",
     "SELECT COUNT(*) FROM addons",
     {"2"}},
};

// Gives each row its own source and output folder, as for the bad sources.
class ShortcomingTest : public CatalogBuilderTest, public testing::WithParamInterface<Shortcoming> {};

TEST_P(ShortcomingTest, IsAWarningAndTheCatalogIsBuiltAnyway) {
    const Shortcoming& shortcoming = GetParam();
    shortcoming.Make(source);

    BuildReport report = Build();

    // A failed build leaves no database to query, so the test stops here and prints the problems.
    ASSERT_TRUE(report.Succeeded) << Messages(report);
    const std::string line = shortcoming.Line ? ":" + std::to_string(shortcoming.Line) : "";
    // Looks for the message anywhere in the report, so a row may cause other messages as well. The
    // path is compared unchanged, since the names in this table hold no control characters or
    // broken UTF-8.
    EXPECT_THAT(Messages(report), HasSubstr(shortcoming.Level + ": " + (source / shortcoming.File).string() + line +
                                            ": " + shortcoming.Message));
    // The whole first column is compared, so the number of rows and their order count, and so does
    // the difference between NULL and an empty text.
    EXPECT_EQ(Column(Query(Database(), shortcoming.Sql)), shortcoming.Rows);
}

// The names follow the same rule as those of the bad sources and must stay distinct without an
// index.
INSTANTIATE_TEST_SUITE_P(Cases, ShortcomingTest, testing::ValuesIn(Shortcomings), [](const auto& test) {
    std::string name;
    for (char c : test.param.Name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// Paired bold and italic are the markup a catalog text may carry, and a '<' that starts no tag
// is plain text: neither is warned about.
TEST_F(CatalogBuilderTest, PairedBoldAndItalicAndPlainAngleBracketsBuildWithoutAWarning) {
    // The description nests its tags and writes the bold in capitals. It also has a '<' before a
    // space and another before a digit, neither of which can begin a tag.
    source.Write(Cottage / "ОПИСАНИЕ.txt", "[name]\n" + catalog_test::Localized("<b>Cottage</b>") + "[description]\n" +
                                               catalog_test::Localized("<B><i>Cosy</i></B> 1 < 2, <3"));
    source.Write(Cottage / "ВЕРСИИ.txt", "<i>1.20</i>\n> 1.21\n");
    BuildReport report = Build();
    ASSERT_TRUE(report.Succeeded) << Messages(report);
    // This and the other tests that expect no warnings rely on the tree being free of them before
    // it is changed; a warning added to the fixture's own material would fail them all.
    EXPECT_EQ(report.Problems.WarningCount(), 0) << Messages(report);
}

TEST_F(CatalogBuilderTest, AStrictBuildFailsOnAWarningAndWritesNothing) {
    source.Remove(Cottage / "ВЕРСИИ.txt");
    // A missing versions file is a single warning in the table above. The same source fails here
    // because of the option, and the remaining options keep their defaults.
    BuildReport report = BuildCatalog(source.Root(), out.Path(), {.WarningsAreErrors = true});
    EXPECT_FALSE(report.Succeeded);
    // Tells this failure apart from one caused by errors, of which there are none here.
    EXPECT_TRUE(report.FailedOnWarnings);
    // The warning is counted as the warning it is, not joined by an error of its own.
    EXPECT_EQ(report.Problems.ErrorCount(), 0) << Messages(report);
    EXPECT_EQ(report.Problems.WarningCount(), 1) << Messages(report);
    EXPECT_THAT(FilesBelow(out.Path()), testing::IsEmpty());
}

// Pictures that look fine on their cards: none is warned about.
struct FinePicture {
    std::string Name;
    std::function<void(const SourceTree&)> Make;
};

std::ostream& operator<<(std::ostream& stream, const FinePicture& picture) { return stream << picture.Name; }

// A red question mark on white: a ring open at its lower left, a stem and a dot.
std::uint32_t QuestionMarkAt(int x, int y) {
    // The ring is centred at (128, 96), between 36 and 56 pixels from it, and y grows downwards.
    // At (128, 50) the distance is 46, so the pixel is red. At (98, 126) it is about 42, also
    // within the ring, but the point is left of and below the centre, where the ring is open, so
    // it stays white.
    const double dx = x - 128, dy = y - 96;
    const double radius = std::sqrt(dx * dx + dy * dy);
    const bool ring = radius >= 36 && radius <= 56 && !(dx < 0 && dy > 0);
    const bool stem = x >= 118 && x < 138 && y >= 140 && y < 180;
    const bool dot = x >= 118 && x < 138 && y >= 196 && y < 216;
    // The colours are written as red, green, blue and alpha from the highest byte down, so both
    // are fully opaque.
    return ring || stem || dot ? 0xD02020FF : 0xFFFFFFFF;
}

// These pictures come close to what the table above warns about: mostly white but with a clear
// shape, one pixel off square, or far larger than the slot they are drawn in.
const FinePicture FinePictures[] = {
    {"a red question mark on white",
     [](auto& s) { catalog_test::WritePaintedPng(s / Cottage / "icon.png", 256, 256, QuestionMarkAt); }},
    {"a preview a pixel off square", [](auto& s) { catalog_test::WritePng(s / Cottage / "icon.png", 40, 225, 224); }},
    {"a category picture larger than the old limit",
     [](auto& s) { catalog_test::WritePng(s / Maps / "icon.png", 30, 2048, 2048); }},
    {"a JPEG preview of a photo's size",
     [](auto& s) {
         s.Remove(SourceTree::Addon("sky-race") / "icon.jpg");
         catalog_test::WriteJpeg(s / SourceTree::Addon("sky-race") / "icon.jpg", 70, 1200, 1200);
     }},
};

// Gives each picture its own source and output folder.
class FinePictureTest : public CatalogBuilderTest, public testing::WithParamInterface<FinePicture> {};

TEST_P(FinePictureTest, BuildsWithoutAWarning) {
    GetParam().Make(source);
    BuildReport report = Build();
    ASSERT_TRUE(report.Succeeded) << Messages(report);
    // Counts the warnings of the whole build, not just those about the changed picture.
    EXPECT_EQ(report.Problems.WarningCount(), 0) << Messages(report);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinePictureTest, testing::ValuesIn(FinePictures), [](const auto& test) {
    std::string name;
    for (char c : test.param.Name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// Each picture is written no larger than the largest slot the app draws it in, scaled by the
// area each pixel covers (a hard edge stays hard), the same on every build; a picture that fits
// is shipped as it came.
TEST_F(CatalogBuilderTest, PicturesAreWrittenAtTheSizesTheAppDrawsThem) {
    namespace sizes = app::CatalogPictureSizes;
    // Red on the left half, blue on the right.
    catalog_test::WritePaintedPng(source / Cottage / "icon.png", 2048, 2048,
                                  [](int x, int) { return x < 1024 ? 0xFF0000FFu : 0x0000FFFFu; });
    catalog_test::WriteJpeg(source / Cottage / "СКР" / "b.jpg", 50, 1600, 900);
    catalog_test::WritePng(source / Maps / "icon.png", 30, 512, 512);
    // A second output folder for the same source, so that the scaled pictures of two builds can be
    // compared byte by byte.
    test::TempDir second;
    ASSERT_TRUE(Build().Succeeded);
    ASSERT_TRUE(BuildCatalog(source.Root(), second.Path()).Succeeded);

    struct Expected {
        fs::path Key;
        int Width;
        int Height;
    };
    for (const Expected& expected : {
             // The first three pictures are larger than their slots, and the expected sizes come
             // from the app's own constants, so a changed slot size needs no change here. The
             // last, 256 × 144, already fits and keeps its size.
             Expected{"v2/addons/cottage/icon.png", sizes::PreviewSide, sizes::PreviewSide},
             Expected{"v2/scr/cottage/2.jpg", sizes::ScreenshotWidth, sizes::ScreenshotBoxHeight},
             Expected{"v2/categories/maps/icon.png", sizes::CategoryPictureSide, sizes::CategoryPictureSide},
             Expected{"v2/scr/cottage/1.png", 256, 144},
         }) {
        // Adds the key to each failure inside the loop, since the checks below do not say which
        // picture they are about.
        SCOPED_TRACE(expected.Key.string());
        catalog::PictureCheck written = catalog::CheckPicture(out.Path() / expected.Key);
        ASSERT_TRUE(written.Ok) << written.Problem;
        EXPECT_EQ(written.Width, expected.Width);
        EXPECT_EQ(written.Height, expected.Height);
        EXPECT_EQ(catalog_test::ReadBytes(out.Path() / expected.Key),
                  catalog_test::ReadBytes(second.Path() / expected.Key));
    }
    // Equal bytes show that a picture that fits is copied as it is; decoding and encoding it again
    // could change the file even at the same size.
    EXPECT_EQ(catalog_test::ReadBytes(out.Path() / "v2/scr/cottage/1.png"),
              catalog_test::ReadBytes(source / Cottage / "СКР" / "a.png"));
    const fs::path preview = out.Path() / "v2/addons/cottage/icon.png";
    // The colours meet at column 1024 of 2048, which is the middle of the scaled picture too. With
    // a side of 512, for example, each pixel covers 4 × 4 source pixels: column 255 takes columns
    // 1020 to 1023, all red, and column 256 takes 1024 to 1027, all blue. No pixel mixes the two,
    // so the colours are compared exactly.
    const int half = sizes::PreviewSide / 2;
    EXPECT_EQ(catalog_test::PixelAt(preview, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(catalog_test::PixelAt(preview, half - 1, 7), 0xFF0000FFu);
    EXPECT_EQ(catalog_test::PixelAt(preview, half, 7), 0x0000FFFFu);
    EXPECT_EQ(catalog_test::PixelAt(preview, sizes::PreviewSide - 1, sizes::PreviewSide - 1), 0x0000FFFFu);
}

TEST_F(CatalogBuilderTest, SmallTransactionsBuildTheSameCatalog) {
    test::TempDir second;
    ASSERT_TRUE(Build().Succeeded);
    // With one statement to a transaction, a commit falls between any two statements, so rows that
    // depend on earlier ones must still get the same ids.
    ASSERT_TRUE(BuildCatalog(source.Root(), second.Path(), {.StatementsPerTransaction = 1}).Succeeded);
    for (const char* table :
         {"localization", "addons", "categories", "addons_categories", "addon_images", "addon_files"}) {
        // Ordering by rowid compares the rows in a fixed order together with their ids. The rows
        // are compared rather than the files, as the number of commits may show in a database
        // file's bytes without changing its content.
        const std::string dump = std::string("SELECT * FROM ") + table + " ORDER BY rowid";
        EXPECT_EQ(Query(Database(), dump), Query(second.Path() / "v2" / "objectsList.db", dump)) << table;
    }
}

}  // namespace

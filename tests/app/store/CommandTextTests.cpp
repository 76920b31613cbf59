/*
 * Pins the exact SQL text of the store commands without opening a database. A table of cases pairs
 * a command with the text it must return, and one parameterized test compares the two, so covering
 * another statement takes just a new entry. Two separate tests cover what the table cannot: the
 * failure for an unknown locale, and the independence of a composite from the pieces it was built
 * from. Since the comparison is literal, even a changed space or a reordered column fails here,
 * whether or not SQLite would care.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "engine/core/Exceptions.h"
#include "store/ICommand.h"
#include "store/commands/CreateAddonFilesCommand.h"
#include "store/commands/CreateAddonImagesCommand.h"
#include "store/commands/CreateAddonsCategoriesCommand.h"
#include "store/commands/CreateAddonsCommand.h"
#include "store/commands/CreateCategoriesCommand.h"
#include "store/commands/CreateFavoriteAddonsCommand.h"
#include "store/commands/CreateLocalizationCommand.h"
#include "store/commands/CreateRatingCommand.h"
#include "store/commands/CreateSeedsCommand.h"
#include "store/commands/CreateSkinImagesCommand.h"
#include "store/commands/DeleteFavoriteAddonsCommand.h"
#include "store/commands/DropTableCommand.h"
#include "store/commands/InsertAddonFilesCommand.h"
#include "store/commands/InsertAddonImagesCommand.h"
#include "store/commands/InsertAddonsCategoriesCommand.h"
#include "store/commands/InsertAddonsCommand.h"
#include "store/commands/InsertCategoriesCommand.h"
#include "store/commands/InsertFavoriteAddonsCommand.h"
#include "store/commands/InsertLocalizationCommand.h"
#include "store/commands/InsertRatingCommand.h"
#include "store/commands/LastInsertRowIdCommand.h"
#include "store/commands/LimitCommand.h"
#include "store/commands/OffsetCommand.h"
#include "store/commands/SelectAddonFilesCommand.h"
#include "store/commands/SelectAddonImages.h"
#include "store/commands/SelectAddonTextCommand.h"
#include "store/commands/SelectAddonsIdCommand.h"
#include "store/commands/SelectAddonsPreviewDataCommand.h"
#include "store/commands/SelectCategoriesDataCommand.h"
#include "store/commands/SelectCategoriesIdCommand.h"
#include "store/commands/SelectFavoriteAddonCommand.h"
#include "store/commands/SelectFavoriteAddonsCommand.h"
#include "store/commands/SelectLocalizationCommand.h"
#include "store/commands/SelectRatingCommand.h"
#include "store/commands/SeveralCommand.h"
#include "store/commands/StringCommand.h"
#include "store/commands/UniteCommand.h"

namespace {

using namespace app;

// One row of the table: a label, a command and the text expected from it.
struct TextCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores, as GoogleTest requires.
    std::string Name;
    // Held through the interface so that commands of different types fit into one vector. The
    // shared pointer keeps the row copyable, which GoogleTest needs for its parameters, and copies
    // of a row share one command.
    std::shared_ptr<const ICommand> Command;
    std::string Expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.Name; }

// Lets the table pass a command by value in its concrete type. The command is moved to the heap
// under that type and only then seen as an ICommand, so nothing is sliced off. The constraint
// rejects arguments that are not commands at compile time.
template <CommandType C>
TextCase Case(std::string name, C command, std::string expected) {
    return {std::move(name), std::make_shared<C>(std::move(command)), std::move(expected)};
}

// Sets two of the eleven languages. The expected text has five NULLs between the English and the
// Russian value and four after it, which shows that an absent language keeps its place in the
// list. The apostrophe makes the case cover quoting too: It's has to come out as 'It''s a world'.
InsertLocalizationCommand EnglishAndRussianText() {
    InsertLocalizationCommand command;
    command.EnLocale = "It's a world";
    command.RuLocale = "Мир";
    return command;
}

// Each field holds its own language code, so two swapped columns would show up as codes in the
// wrong order; equal or missing values would hide such a mistake.
InsertLocalizationCommand EveryLanguageText() {
    InsertLocalizationCommand command;
    command.EnLocale = "en";
    command.FrLocale = "fr";
    command.DeLocale = "de";
    command.IdLocale = "id";
    command.PlLocale = "pl";
    command.PtLocale = "pt";
    command.RuLocale = "ru";
    command.EsLocale = "es";
    command.ItLocale = "it";
    command.TrLocale = "tr";
    command.UkLocale = "uk";
    return command;
}

// Builds the whole table, fixed statements first and the locale queries last. Many texts depend on
// each other: a table or column name in a schema has to match the one in the queries and inserts.
// The column descrtiption_localization_id, for example, appears with this spelling in the addons
// schema, in its insert and in the text query, so it can only be renamed in all of them together,
// and catalogs already built would still carry the old name.
std::vector<TextCase> TextCases() {
    // Separators are part of the expected texts. UniteCommand puts a space after each piece, the
    // last one included, so the page query ends in "OFFSET 10 ", while SeveralCommand ends each
    // piece with a semicolon. Inserts with a list repeat the group in parentheses: addon 1 with
    // categories 2 and 3 gives (1, 2),(1, 3), and a single category leaves no comma. Some ids are
    // written as quoted text, such as '12', and others as bare numbers; INTEGER columns in SQLite
    // store both as integers.
    std::vector<TextCase> cases = {
        // General commands.
        Case("String", StringCommand("SELECT 1"), "SELECT 1"),
        Case("UniteOfAPageQuery", UniteCommand(SelectAddonsIdCommand(), LimitCommand(5), OffsetCommand(10)),
             "SELECT id FROM addons LIMIT 5 OFFSET 10 "),
        Case("UniteOfNothing", UniteCommand(), ""),
        Case("Several", SeveralCommand(StringCommand("SELECT 1"), LastInsertRowIdCommand()),
             "SELECT 1;SELECT last_insert_rowid();"),
        Case("Limit", LimitCommand(5), "LIMIT 5"),
        Case("Offset", OffsetCommand(10), "OFFSET 10"),
        Case("DropTable", DropTableCommand("addons"), "DROP TABLE IF EXISTS addons"),
        Case("LastInsertRowId", LastInsertRowIdCommand(), "SELECT last_insert_rowid()"),
        // Catalog queries.
        Case("AddonsIdOfTheWholeCatalog", SelectAddonsIdCommand(), "SELECT id FROM addons"),
        Case("AddonsIdOfACategory", SelectAddonsIdCommand(7),
             "SELECT id FROM addons JOIN addons_categories ON addons_categories.addon_id = id "
             "WHERE addons_categories.category_id = 7"),
        Case("AddonsPreviewData", SelectAddonsPreviewDataCommand(3),
             "SELECT addon_name_localization_id, preview_image_key FROM addons WHERE id = 3"),
        Case("AddonText", SelectAddonTextCommand(3),
             "SELECT addon_name_localization_id, descrtiption_localization_id, versions FROM addons WHERE id = 3"),
        Case("AddonImages", SelectAddonImages(3), "SELECT image_key FROM addon_images WHERE addon_id = 3"),
        Case("AddonFiles", SelectAddonFilesCommand(3), "SELECT addon_key FROM addon_files WHERE addon_id = 3"),
        Case("EveryCategoryId", SelectCategoriesIdCommand(), "SELECT id FROM categories"),
        Case("CategoriesIdOfAParent", SelectCategoriesIdCommand(2),
             "SELECT id FROM categories WHERE parent_category_id = 2"),
        Case("CategoriesData", SelectCategoriesDataCommand(4),
             "SELECT category_name_localization_id, preview_image_key FROM categories WHERE id = 4"),
        // Saved-data statements.
        Case("FavoriteAddons", SelectFavoriteAddonsCommand(), "SELECT addon_id FROM favorite_addons"),
        Case("FavoriteAddon", SelectFavoriteAddonCommand(9), "SELECT addon_id FROM favorite_addons WHERE addon_id = 9"),
        Case("InsertFavorite", InsertFavoriteAddonsCommand(9), "INSERT INTO favorite_addons(addon_id) VALUES(9)"),
        Case("DeleteFavorite", DeleteFavoriteAddonsCommand(9), "DELETE FROM favorite_addons WHERE addon_id = 9"),
        Case("SelectRating", SelectRatingCommand(9), "SELECT rate FROM rating WHERE addon_id = 9"),
        Case("InsertRating", InsertRatingCommand(9, 4), "INSERT OR REPLACE INTO rating(addon_id, rate) VALUES(9, 4)"),
        // Schemas.
        Case("CreateLocalization", CreateLocalizationCommand(),
             "CREATE TABLE IF NOT EXISTS localization(id INTEGER PRIMARY KEY AUTOINCREMENT,en_locale TEXT,"
             "fr_locale TEXT,de_locale TEXT,id_locale TEXT,pl_locale TEXT,pt_locale TEXT,ru_locale TEXT,"
             "es_locale TEXT,it_locale TEXT,tr_locale TEXT,uk_locale TEXT)"),
        Case("CreateAddons", CreateAddonsCommand(),
             "CREATE TABLE IF NOT EXISTS addons(id INTEGER PRIMARY KEY AUTOINCREMENT,"
             "addon_name_localization_id INTEGER,preview_image_key TEXT,descrtiption_localization_id INTEGER,"
             "versions TEXT,FOREIGN KEY (addon_name_localization_id)REFERENCES localization (id),"
             "FOREIGN KEY (descrtiption_localization_id)REFERENCES localization (id))"),
        Case("CreateCategories", CreateCategoriesCommand(),
             "CREATE TABLE IF NOT EXISTS categories(id INTEGER PRIMARY KEY AUTOINCREMENT,"
             "category_name_localization_id INTEGER NOT NULL,preview_image_key TEXT,parent_category_id INTEGER,"
             "FOREIGN KEY (category_name_localization_id)REFERENCES localization (id),"
             "FOREIGN KEY (parent_category_id)REFERENCES categories (id))"),
        Case("CreateAddonsCategories", CreateAddonsCategoriesCommand(),
             "CREATE TABLE IF NOT EXISTS addons_categories(addon_id INTEGER NOT NULL,category_id INTEGER NOT NULL,"
             "UNIQUE(addon_id, category_id),FOREIGN KEY (addon_id)REFERENCES addons (id),"
             "FOREIGN KEY (category_id)REFERENCES categories (id))"),
        Case("CreateAddonImages", CreateAddonImagesCommand(),
             "CREATE TABLE IF NOT EXISTS addon_images(id INTEGER PRIMARY KEY AUTOINCREMENT,image_key TEXT NOT NULL,"
             "addon_id INTEGER NOT NULL,FOREIGN KEY (addon_id)REFERENCES addons (id))"),
        Case("CreateAddonFiles", CreateAddonFilesCommand(),
             "CREATE TABLE IF NOT EXISTS addon_files(addon_id INTEGER NOT NULL,addon_key TEXT NOT NULL,"
             "UNIQUE(addon_id),FOREIGN KEY (addon_id)REFERENCES addons (id))"),
        Case("CreateSeeds", CreateSeedsCommand(),
             "CREATE TABLE IF NOT EXISTS seeds(addon_id INTEGER NOT NULL,seed TEXT NOT NULL,UNIQUE(addon_id),"
             "FOREIGN KEY (addon_id)REFERENCES addons (id))"),
        Case("CreateSkinImages", CreateSkinImagesCommand(),
             "CREATE TABLE IF NOT EXISTS skin_images(addon_id INTEGER NOT NULL,skin_image_key TEXT NOT NULL,"
             "UNIQUE(addon_id),FOREIGN KEY (addon_id)REFERENCES addons (id))"),
        Case("CreateFavoriteAddons", CreateFavoriteAddonsCommand(),
             "CREATE TABLE IF NOT EXISTS favorite_addons(addon_id INTEGER NOT NULL,UNIQUE(addon_id))"),
        Case("CreateRating", CreateRatingCommand(),
             "CREATE TABLE IF NOT EXISTS rating(addon_id INTEGER NOT NULL,rate INTEGER NOT NULL "
             "CHECK(rate > 0 AND rate <= 5),UNIQUE(addon_id))"),
        // Catalog fill statements: quotes doubled, absent values NULL.
        Case("InsertLocalizationWithAbsentLanguages", EnglishAndRussianText(),
             "INSERT INTO localization(en_locale, fr_locale, de_locale, id_locale, pl_locale, pt_locale, ru_locale, "
             "es_locale, it_locale, tr_locale, uk_locale) "
             "VALUES('It''s a world', NULL, NULL, NULL, NULL, NULL, 'Мир', NULL, NULL, NULL, NULL)"),
        Case("InsertLocalizationInEveryLanguage", EveryLanguageText(),
             "INSERT INTO localization(en_locale, fr_locale, de_locale, id_locale, pl_locale, pt_locale, ru_locale, "
             "es_locale, it_locale, tr_locale, uk_locale) "
             "VALUES('en', 'fr', 'de', 'id', 'pl', 'pt', 'ru', 'es', 'it', 'tr', 'uk')"),
        Case("InsertAddons", InsertAddonsCommand(12, "previews/a.png", 13, "1.20 - 1.21"),
             "INSERT INTO addons(addon_name_localization_id, preview_image_key, descrtiption_localization_id, "
             "versions) VALUES('12', 'previews/a.png', '13', '1.20 - 1.21')"),
        Case("InsertAddonsWithAbsentValues",
             InsertAddonsCommand(std::nullopt, std::nullopt, std::nullopt, std::nullopt),
             "INSERT INTO addons(addon_name_localization_id, preview_image_key, descrtiption_localization_id, "
             "versions) VALUES(NULL, NULL, NULL, NULL)"),
        Case("InsertCategories", InsertCategoriesCommand(3, 12, "o'clock.png", 1),
             "INSERT INTO categories(id, category_name_localization_id, preview_image_key, parent_category_id) "
             "VALUES(3, '12', 'o''clock.png', 1)"),
        Case("InsertTopLevelCategoryWithoutPreview", InsertCategoriesCommand(3, 12, std::nullopt, std::nullopt),
             "INSERT INTO categories(id, category_name_localization_id, preview_image_key, parent_category_id) "
             "VALUES(3, '12', NULL, NULL)"),
        Case("InsertAddonImages", InsertAddonImagesCommand({"a.png", "b'c.png"}, 5),
             "INSERT INTO addon_images(image_key, addon_id) VALUES('a.png', 5),('b''c.png', 5)"),
        Case("InsertAddonFiles", InsertAddonFilesCommand(5, "files/pack.zip"),
             "INSERT INTO addon_files(addon_id, addon_key) VALUES('5', 'files/pack.zip')"),
        Case("InsertAddonsCategories", InsertAddonsCategoriesCommand(1, {2, 3}),
             "INSERT INTO addons_categories(addon_id, category_id)VALUES(1, 2),(1, 3)"),
        Case("InsertAddonsInOneCategory", InsertAddonsCategoriesCommand(1, {2}),
             "INSERT INTO addons_categories(addon_id, category_id)VALUES(1, 2)"),
    };
    // The eleven catalog languages, each selecting its own column.
    for (const char* code : {"en", "fr", "de", "id", "pl", "pt", "ru", "es", "it", "tr", "uk"})
        cases.push_back(Case(std::string("LocalizationIn_") + code, SelectLocalizationCommand(12, code),
                             std::string("SELECT ") + code + "_locale FROM localization WHERE id = 12"));
    // The loop above has added eleven rows. For "fr" it makes the name LocalizationIn_fr and
    // expects SELECT fr_locale FROM localization WHERE id = 12, so a language mapped to another
    // column fails under its own name.
    return cases;
}

// Adds nothing to the GoogleTest base; it only ties the parameter type to the suite, and the test
// below needs no setup.
class StatementTextTests : public testing::TestWithParam<TextCase> {};

TEST_P(StatementTextTests, CommandReturnsItsExactText) {
    // Called through the interface, as the executer receives its commands, and compared as a whole
    // string.
    EXPECT_EQ(GetParam().Command->Command(), GetParam().Expected);
}

// The table is built before the tests run, and its rows are copied into the suite. The lambda
// replaces GoogleTest's running index with the case name, so a failing statement can be found, or
// run alone with a filter, by its name.
INSTANTIATE_TEST_SUITE_P(EveryStatement, StatementTextTests, testing::ValuesIn(TextCases()),
                         [](const testing::TestParamInfo<TextCase>& test) { return test.param.Name; });

// The column name is derived from the locale code, so a code outside the known languages must stop
// before any SQL is produced.
TEST(CommandTextTests, ALocaleOutsideTheCatalogLanguagesFailsWhenTheTextIsAskedFor) {
    // Matching is exact: neither the upper-case EN nor the regional en-US is taken for en. A
    // caller has to reduce its locale to one of the eleven lower-case codes first.
    for (const std::string code : {"EN", "en-US", ""}) {
        SelectLocalizationCommand command(12, code);  // building the command itself never fails
        // Caught by hand because the message is checked as well as the type. An exception of
        // another type is not caught here and fails the test.
        try {
            (void)command.Command();
            // Reached only when no exception was thrown. The failure is recorded without leaving
            // the loop, so the remaining codes are still tried.
            ADD_FAILURE() << "no failure for '" << code << "'";
        } catch (const engine::ArgumentException& error) {
            // The message ends with the code exactly as it was given; for EN it reads "Неизвестная
            // локаль EN".
            EXPECT_EQ(error.what(), "Неизвестная локаль " + code);
        }
    }
}

// A composite may outlive its pieces or see them change, so it must not merely refer to them.
TEST(CommandTextTests, ACompositeKeepsItsOwnCopiesOfItsPieces) {
    LimitCommand limit(5);
    // Takes one temporary, which is gone after this statement, and one named command, which is
    // changed next. Holding a reference to either would show in the final text.
    UniteCommand unite(SelectFavoriteAddonsCommand(), limit);
    // Changes the original after the composite was built; had the composite kept a reference, the
    // text would end in LIMIT 1.
    limit.Limit = 1;
    UniteCommand copy = unite;  // NOLINT(performance-unnecessary-copy-initialization): the copy is the subject
    // Read from the copy, so this also shows that copying a composite carries its pieces along.
    // The text still says 5, and the trailing space is the one UniteCommand puts after its last
    // piece.
    EXPECT_EQ(copy.Command(), "SELECT addon_id FROM favorite_addons LIMIT 5 ");
}

}  // namespace

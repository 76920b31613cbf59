/*
 * Fills a fresh SQLite catalog through the insert commands and checks what the select commands
 * give back. The fixture opens a database in a temporary folder and creates the tables before each
 * test body runs, so row ids start at 1 in every test. Writes go through a helper that discards
 * results, localization texts through one that returns the new row's id, and reads through one
 * that flattens rows into strings for comparison. The expected values are literal ids, so they
 * depend on the order in which the rows are inserted.
 */
#include <gmock/gmock.h>

#include <string>
#include <variant>
#include <vector>

#include "store/DataBaseCommandExecuter.h"
#include "store/commands/CreateAddonFilesCommand.h"
#include "store/commands/CreateAddonImagesCommand.h"
#include "store/commands/CreateAddonsCategoriesCommand.h"
#include "store/commands/CreateAddonsCommand.h"
#include "store/commands/CreateCategoriesCommand.h"
#include "store/commands/CreateLocalizationCommand.h"
#include "store/commands/CreateSeedsCommand.h"
#include "store/commands/CreateSkinImagesCommand.h"
#include "store/commands/DropTableCommand.h"
#include "store/commands/InsertAddonFilesCommand.h"
#include "store/commands/InsertAddonImagesCommand.h"
#include "store/commands/InsertAddonsCategoriesCommand.h"
#include "store/commands/InsertAddonsCommand.h"
#include "store/commands/InsertCategoriesCommand.h"
#include "store/commands/InsertLocalizationCommand.h"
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
#include "store/commands/SelectLocalizationCommand.h"
#include "store/commands/SeveralCommand.h"
#include "store/commands/StringCommand.h"
#include "store/commands/UniteCommand.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace {

using namespace app;
using testing::ElementsAre;

// A catalog made the way a catalog builder makes one, read back with the statements the app
// runs: the fill texts must be valid SQL that stores the values as given.
class CatalogFillTests : public test::RuntimeFixture {
protected:
    CatalogFillTests() : executer((dir.Path() / "objectsList.db").string()) {
        // Opening finishes on a worker, so it has to be awaited before the first statement; the
        // connection isn't open until then.
        Await(executer.OpenConnection({}));
        Run(SeveralCommand(CreateLocalizationCommand(), CreateAddonsCommand(), CreateCategoriesCommand(),
                           CreateAddonsCategoriesCommand(), CreateAddonImagesCommand(), CreateAddonFilesCommand(),
                           CreateSeedsCommand(), CreateSkinImagesCommand()));
    }

    // Statements have finished by the time their task is returned, so the result is taken without
    // awaiting. A failing statement throws here and fails the test.
    void Run(const ICommand& command) { executer.ExecuteNonQuery(command).GetResult(); }

    int InsertText(InsertLocalizationCommand text) {
        // The insert and the id query go as one text, and the scalar is the id of the row just
        // added. An absent result or one that isn't a 64-bit integer throws on the next line
        // instead of yielding a wrong id.
        auto id = executer.ExecuteScalar(SeveralCommand(std::move(text), LastInsertRowIdCommand())).GetResult();
        return static_cast<int>(std::get<int64_t>(id.value()));
    }

    // Every row, each column as text or "NULL", joined by "|".
    std::vector<std::string> Rows(const ICommand& command) {
        DataReader reader = executer.ExecuteReader(command).GetResult();
        std::vector<std::string> rows;
        while (reader.Read()) {
            std::string row;
            // The null test has to come first, because GetString throws on a null column. The
            // values 1 and null become "1|NULL"; a stored text "NULL" would look the same.
            for (int column = 0; column < reader.FieldCount(); ++column)
                row += (column ? "|" : "") + (reader.IsDBNull(column) ? "NULL" : reader.GetString(column));
            rows.push_back(row);
        }
        return rows;
    }

    // Declared before the executer, whose path is built from it; it is also destroyed after the
    // executer.
    test::TempDir dir;
    DataBaseCommandExecuter executer;
};

TEST_F(CatalogFillTests, AFilledCatalogReadsBackThroughTheAppsQueries) {
    InsertLocalizationCommand name;
    name.EnLocale = "The miller's castle";
    name.UkLocale = "Замок";
    InsertLocalizationCommand description;
    description.EnLocale = "A castle";
    InsertLocalizationCommand categoryName;
    categoryName.EnLocale = "Maps";
    int nameId = InsertText(name);
    int descriptionId = InsertText(description);
    int categoryNameId = InsertText(categoryName);
    // Later expectations spell these ids out: 1 is the name, 2 the description and 3 the category
    // name.
    EXPECT_EQ(std::vector<int>({nameId, descriptionId, categoryNameId}), std::vector<int>({1, 2, 3}));

    // No id is passed for an addon: this row becomes 1 and the next becomes 2. Each leaves out a
    // different optional value, so both are read back once as null and once as text.
    Run(InsertAddonsCommand(nameId, "previews/castle.png", descriptionId, std::nullopt));
    Run(InsertAddonsCommand(nameId, std::nullopt, descriptionId, "1.20"));
    Run(InsertCategoriesCommand(1, categoryNameId, std::nullopt, std::nullopt));
    // The apostrophe would end an SQL literal early if it were not escaped; it must come back
    // single, as in the image path below.
    Run(InsertCategoriesCommand(2, categoryNameId, "o'clock.png", 1));
    Run(InsertAddonsCategoriesCommand(2, {1, 2}));
    Run(InsertAddonImagesCommand({"shots/1.png", "shots/it's.png"}, 1));
    Run(InsertAddonFilesCommand(1, "files/castle.zip"));

    // The limit of 5 exceeds the two rows, so only the offset changes the result: 0 keeps both and
    // 1 skips the first. ElementsAre also checks the order.
    EXPECT_THAT(Rows(UniteCommand(SelectAddonsIdCommand(), LimitCommand(5), OffsetCommand(0))), ElementsAre("1", "2"));
    EXPECT_THAT(Rows(UniteCommand(SelectAddonsIdCommand(), LimitCommand(5), OffsetCommand(1))), ElementsAre("2"));
    EXPECT_THAT(Rows(SelectAddonsIdCommand(2)), ElementsAre("2"));
    EXPECT_THAT(Rows(SelectAddonsPreviewDataCommand(1)), ElementsAre("1|previews/castle.png"));
    EXPECT_THAT(Rows(SelectAddonsPreviewDataCommand(2)), ElementsAre("1|NULL"));
    EXPECT_THAT(Rows(SelectAddonTextCommand(1)), ElementsAre("1|2|NULL"));
    // The trailing zero must survive: a value stored as a number would not read back as "1.20".
    EXPECT_THAT(Rows(SelectAddonTextCommand(2)), ElementsAre("1|2|1.20"));
    EXPECT_THAT(Rows(SelectAddonImages(1)), ElementsAre("shots/1.png", "shots/it's.png"));
    EXPECT_THAT(Rows(SelectAddonFilesCommand(1)), ElementsAre("files/castle.zip"));
    EXPECT_THAT(Rows(SelectCategoriesIdCommand()), ElementsAre("1", "2"));
    // Without an argument both categories come back; with 1 only category 2 does, the one inserted
    // with 1 as its last value.
    EXPECT_THAT(Rows(SelectCategoriesIdCommand(1)), ElementsAre("2"));
    EXPECT_THAT(Rows(SelectCategoriesDataCommand(1)), ElementsAre("3|NULL"));
    EXPECT_THAT(Rows(SelectCategoriesDataCommand(2)), ElementsAre("3|o'clock.png"));
    EXPECT_THAT(Rows(SelectLocalizationCommand(nameId, "en")), ElementsAre("The miller's castle"));
    EXPECT_THAT(Rows(SelectLocalizationCommand(nameId, "uk")), ElementsAre("Замок"));
    // A locale that was never filled in still gives one row, holding null, rather than no rows.
    EXPECT_THAT(Rows(SelectLocalizationCommand(nameId, "fr")), ElementsAre("NULL"));

    // The localization ids went in as text literals; the integer columns store them as integers.
    EXPECT_THAT(Rows(StringCommand("SELECT typeof(addon_name_localization_id) FROM addons WHERE id = 1")),
                ElementsAre("integer"));
}

TEST_F(CatalogFillTests, ATableCanBeDroppedAndMadeAgain) {
    // Puts a row in the old table, so that the empty result below shows the table was really
    // replaced.
    Run(InsertAddonFilesCommand(1, "files/a.zip"));
    // The drop has to run before the create, and the statements of one text run in order.
    Run(SeveralCommand(DropTableCommand("addon_files"), CreateAddonFilesCommand()));
    // An empty ElementsAre matches no rows at all. The query must still succeed, which shows that
    // the table exists again.
    EXPECT_THAT(Rows(SelectAddonFilesCommand(1)), ElementsAre());
}

}  // namespace

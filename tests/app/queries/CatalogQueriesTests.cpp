/*
 * Runs the catalog's read queries against SQLite files in a temporary directory. The fixture opens
 * a catalog through the process-wide DataBaseExecuters instance, a CatalogWriter adds rows to the
 * same file over its own connection, and the getters under test read them back as tasks that are
 * awaited or inspected directly. The database has to be open before a writer is made, because the
 * writer takes its path from the open executer. Paging, cancellation, missing rows, NULL columns
 * and locale choice are each checked by returned values or by the type of the exception.
 */
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/Exceptions.h"
#include "engine/localization/Locale.h"
#include "store/DataBaseExecuters.h"
#include "store/queries/AddonDataGetterFromDB.h"
#include "store/queries/AddonKeyGetterFromDB.h"
#include "store/queries/AddonsIdGetterFromDB.h"
#include "store/queries/CategoriesIdGetterFromDB.h"
#include "store/queries/CategoryDataGetterFromDB.h"
#include "store/queries/LocalizationDataGetterFromDB.h"
#include "store/queries/PreviewAddonDataGetterFromDB.h"
#include "test/app/queries/CatalogWriter.h"
#include "test/app/queries/ReadHook.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace {

using namespace app;
using testing::ElementsAre;
using testing::IsEmpty;

class CatalogQueriesTests : public test::RuntimeFixture {
protected:
    // Members are built before this body runs, so dir already exists when the database file is
    // placed in it.
    CatalogQueriesTests() {
        Await(DataBaseExecuters::Instance().OpenObjectsListDB((dir.Path() / "objectsList.db").string()));
    }
    // The body runs before dir is destroyed, so the connection is closed while its file's
    // directory still exists.
    ~CatalogQueriesTests() override { DataBaseExecuters::Instance().Close(); }

    // Valid only while a database is open. It is looked up on each call because
    // CancelWhileReadingTests closes the first database and opens another.
    static DataBaseCommandExecuter& Catalog() { return *DataBaseExecuters::Instance().ObjectsListCommandExecuter(); }

    // Awaits the task and returns the message of the failure of type E it must end with.
    template <typename E, typename T>
    std::string FailureOf(engine::Task<T>&& task) {
        // E is caught first, so an E that also derives from std::exception is not reported as
        // another error. Both other outcomes record a non-fatal failure and return an empty
        // string, so callers that ignore the message still check the exception type.
        try {
            Await(std::move(task));
        } catch (const E& error) {
            return error.what();
        } catch (const std::exception& other) {
            ADD_FAILURE() << "failed with another error: " << other.what();
            return {};
        }
        ADD_FAILURE() << "did not fail";
        return {};
    }

    test::TempDir dir;
};

// Twelve add-ons in category 7, three more outside it; the add-ons' ids are 1..15.
class CatalogPagingTests : public CatalogQueriesTests {
protected:
    // The table is new, so ids follow insertion order from 1, and the tests rely on that. Add-ons
    // 1 to 12 go to category 7 and 13 to 15 to category 8. The writer's connection closes at the
    // end of this body, and the rows stay in the file.
    CatalogPagingTests() {
        test::CatalogWriter writer(Catalog());
        int name = writer.AddText({{"en", "Castle"}});
        writer.AddCategory(7, name, "maps.png");
        writer.AddCategory(8, name, "skins.png");
        for (int index = 1; index <= 15; ++index) {
            int id = writer.AddAddon(name, "preview.png");
            writer.Link(id, {index <= 12 ? 7 : 8});
        }
    }

    // Takes the getter by reference and awaits each page before asking for the next, since every
    // call starts from the offset the previous one left.
    std::vector<std::vector<int>> Pages(AddonsIdGetterFromDB& getter, int count) {
        std::vector<std::vector<int>> pages;
        pages.reserve(static_cast<size_t>(count));
        for (int call = 0; call < count; ++call) pages.push_back(Await(getter.LoadNextAddonsPageData()));
        return pages;
    }
};

TEST_F(CatalogPagingTests, ACategoryOfTwelveAddonsPagesAsFiveFiveTwoThenEmptyPages) {
    AddonsIdGetterFromDB getter(7);
    EXPECT_THAT(Pages(getter, 5), ElementsAre(ElementsAre(1, 2, 3, 4, 5), ElementsAre(6, 7, 8, 9, 10),
                                              ElementsAre(11, 12), IsEmpty(), IsEmpty()));
    // The offset counts ids handed out: 5 + 5 + 2 = 12. The two empty pages add nothing, so asking
    // past the end is harmless to it.
    EXPECT_EQ(getter.Offset(), 12);
}

TEST_F(CatalogPagingTests, TheWholeCatalogPagesThroughEveryAddon) {
    // Without a category the add-ons of both categories are paged. Fifteen ids fill three pages
    // exactly, so only the empty fourth page shows the end.
    AddonsIdGetterFromDB getter;
    EXPECT_THAT(Pages(getter, 4), ElementsAre(ElementsAre(1, 2, 3, 4, 5), ElementsAre(6, 7, 8, 9, 10),
                                              ElementsAre(11, 12, 13, 14, 15), IsEmpty()));
}

TEST_F(CatalogPagingTests, AGetterGivenAnOffsetContinuesThere) {
    // No category and an offset of 12: the first twelve rows are skipped, leaving a short page of
    // three.
    AddonsIdGetterFromDB getter(std::nullopt, 12);
    EXPECT_THAT(Await(getter.LoadNextAddonsPageData()), ElementsAre(13, 14, 15));
}

TEST_F(CatalogPagingTests, ACancelledPageLeavesTheOffsetWhereItWas) {
    AddonsIdGetterFromDB getter(7);
    Await(getter.LoadNextAddonsPageData());

    engine::CancellationTokenSource cancelled;
    // Cancelled before the call, so the load starts with a token that is already cancelled.
    cancelled.Cancel();
    FailureOf<engine::OperationCanceled>(getter.LoadNextAddonsPageData(cancelled.Token()));
    EXPECT_EQ(getter.Offset(), 5);
    // The getter stays usable after the failure: the page that was cancelled is delivered in full,
    // with no ids skipped.
    EXPECT_THAT(Await(getter.LoadNextAddonsPageData()), ElementsAre(6, 7, 8, 9, 10));
}

// "addons" is a view whose rows pass through read_hook, so the token can be cancelled after the
// statement ran but before the page is returned.
class CancelWhileReadingTests : public CatalogQueriesTests {
protected:
    CancelWhileReadingTests()
        : hook([this] {
              if (cancelOnRead) source->Cancel();
          }) {
        // The base constructor opened its database before the hook was registered, and SQLite
        // applies an auto extension only to connections opened afterwards. Without this reopening
        // the app's connection would not know read_hook.
        DataBaseExecuters::Instance().Close();
        Await(DataBaseExecuters::Instance().OpenObjectsListDB((dir.Path() / "hooked.db").string()));
        // False leaves out the addons table, whose name the view below needs.
        test::CatalogWriter writer(Catalog(), false);
        writer.Run("CREATE TABLE addon_rows(id INTEGER PRIMARY KEY)");
        // Seven rows give one full page of five and a second page of two.
        writer.Run("INSERT INTO addon_rows(id) VALUES(1),(2),(3),(4),(5),(6),(7)");
        // read_hook returns 1 for every row, so the view filters nothing out and the call matters
        // only for its side effect.
        writer.Run("CREATE VIEW addons AS SELECT id FROM addon_rows WHERE read_hook(id)");
    }

    // Off at first, so that the first page can be read without cancelling the token.
    bool cancelOnRead = false;
    std::unique_ptr<engine::CancellationTokenSource> source = std::make_unique<engine::CancellationTokenSource>();
    // Declared last because its callback uses the two members above: they are initialized before
    // it and destroyed after it.
    test::ScopedReadHook hook;
};

TEST_F(CancelWhileReadingTests, APageCancelledWhileItsRowsAreReadFailsAndKeepsTheOffset) {
    AddonsIdGetterFromDB getter;
    Await(getter.LoadNextAddonsPageData());
    cancelOnRead = true;
    // The token is still live when the load begins and is cancelled by the reading of the rows.
    // Ids 6 and 7 are therefore read but not returned, and the offset must stay at 5 for the next
    // load to deliver them.
    FailureOf<engine::OperationCanceled>(getter.LoadNextAddonsPageData(source->Token()));
    EXPECT_EQ(getter.Offset(), 5);

    cancelOnRead = false;
    EXPECT_THAT(Await(getter.LoadNextAddonsPageData()), ElementsAre(6, 7));
}

TEST_F(CatalogQueriesTests, PreviewDataOfAnAddon) {
    test::CatalogWriter writer(Catalog());
    int name = writer.AddText({{"en", "Castle"}});
    int id = writer.AddAddon(name, "previews/castle.png");

    AddonPreviewData preview = Await(PreviewAddonDataGetterFromDB().GetPreviewData(id));
    EXPECT_EQ(preview.AddonNameLocalizationId, name);
    EXPECT_EQ(preview.PreviewImageKey, "previews/castle.png");
}

TEST_F(CatalogQueriesTests, AddonDataHasItsTextsVersionsAndScreenshotsInRowOrder) {
    test::CatalogWriter writer(Catalog());
    int name = writer.AddText({{"en", "Castle"}});
    int description = writer.AddText({{"en", "A castle on a hill"}});
    int withVersions = writer.AddAddon(name, "castle.png", description, "1.19, 1.20");
    int withoutVersions = writer.AddAddon(name, "castle.png", description, std::nullopt);
    // The keys are deliberately out of alphabetical order, so a result sorted by key would fail
    // the check.
    writer.AddImages(withVersions, {"shots/b.png", "shots/a.png", "shots/c.png"});
    // One screenshot is needed here, as an add-on without any fails to load. It also shows that
    // each add-on gets only its own images.
    writer.AddImages(withoutVersions, {"shots/only.png"});

    AddonData data = Await(AddonDataGetterFromDB().GetAddonData(withVersions));
    EXPECT_EQ(data.AddonNameLocalizationId, name);
    EXPECT_EQ(data.DescriptionLocalizationId, description);
    EXPECT_EQ(data.Versions, "1.19, 1.20");
    EXPECT_THAT(data.ImageKeys, ElementsAre("shots/b.png", "shots/a.png", "shots/c.png"));

    AddonData noVersions = Await(AddonDataGetterFromDB().GetAddonData(withoutVersions));
    EXPECT_EQ(noVersions.Versions, std::nullopt);
    EXPECT_THAT(noVersions.ImageKeys, ElementsAre("shots/only.png"));
}

TEST_F(CatalogQueriesTests, ScreenshotRowsAreReadOnAWorkerWhileTheMainThreadKeepsUsingTheConnection) {
    test::CatalogWriter writer(Catalog());
    int name = writer.AddText({{"en", "Castle"}});
    int id = writer.AddAddon(name, "castle.png", name, "1.20");
    writer.AddImages(id, {"shots/1.png", "shots/2.png"});
    writer.AddFile(id, "files/castle.addon");

    // The getter is a temporary destroyed at the end of this statement while the task is still
    // pending, so the task must not depend on the getter object afterwards.
    engine::Task<AddonData> loading = AddonDataGetterFromDB().GetAddonData(id);
    EXPECT_FALSE(loading.IsCompleted());
    // Another statement on the same connection, run to its end on the main thread meanwhile.
    engine::Task<std::string> key = AddonKeyGetterFromDB().Load(id);
    // This query finishes within its call, so its result is read without Await, and the screenshot
    // load is still outstanding.
    EXPECT_TRUE(key.IsCompleted());
    EXPECT_EQ(key.GetResult(), "files/castle.addon");
    EXPECT_THAT(Await(loading).ImageKeys, ElementsAre("shots/1.png", "shots/2.png"));
}

TEST_F(CatalogQueriesTests, AddonDataCancelledWhileItsScreenshotsAreReadFails) {
    test::CatalogWriter writer(Catalog());
    int name = writer.AddText({{"en", "Castle"}});
    int id = writer.AddAddon(name, "castle.png", name, "1.20");
    writer.AddImages(id, {"shots/1.png"});

    engine::CancellationTokenSource source;
    engine::Task<AddonData> loading = AddonDataGetterFromDB().GetAddonData(id, source.Token());
    // Cancelled after the call has returned its task but before anything awaits it, so the load
    // has begun with a live token and must notice the change later.
    source.Cancel();
    FailureOf<engine::OperationCanceled>(std::move(loading));
}

// Every single-row read of a row that is not there fails the same way; id lists are just empty.
TEST_F(CatalogQueriesTests, MissingRowsFailWithTheNoDataMessage) {
    test::CatalogWriter writer(Catalog());
    int name = writer.AddText({{"en", "Castle"}});
    // The add-on has a row but no screenshots and no file, so it serves both cases where only the
    // related rows are missing.
    int withoutImages = writer.AddAddon(name, "castle.png", name, "1.20");

    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a local type, llvm#64915
    struct Case {
        const char* what;
        // Holds a function rather than a task, so each query starts inside the loop, under its own
        // trace message.
        std::function<engine::Task<>()> run;
    };
    // Turns tasks of different result types into one type. The task is taken by value so that the
    // coroutine owns it until it ends, and co_await passes its exception on.
    auto discard = [](auto task) -> engine::Task<> { co_await task; };
    const Case cases[] = {
        {"preview of an unknown add-on", [&] { return discard(PreviewAddonDataGetterFromDB().GetPreviewData(99)); }},
        {"data of an unknown add-on", [&] { return discard(AddonDataGetterFromDB().GetAddonData(99)); }},
        {"data of an add-on without screenshots",
         [&] { return discard(AddonDataGetterFromDB().GetAddonData(withoutImages)); }},
        {"an unknown category", [&] { return discard(CategoryDataGetterFromDB().GetCategoryData(99)); }},
        {"the file of an add-on without one", [&] { return discard(AddonKeyGetterFromDB().Load(withoutImages)); }},
        {"an unknown text id", [&] { return discard(LocalizationDataGetterFromDB().Load(99, engine::Locale("en"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FailureOf<engine::KeyNotFoundException>(c.run()), "Данных не оказалось");
    }
}

TEST_F(CatalogQueriesTests, NullColumnsFailOrGiveNoneAsEachQueryReadsThem) {
    test::CatalogWriter writer(Catalog());
    int name = writer.AddText({{"en", "Castle"}});  // NULL in every other language
    int addonWithoutPreview = writer.AddAddon(name, std::nullopt);
    writer.AddCategory(3, name, std::nullopt);

    // The row exists but its preview column is NULL, which gives a different exception from a
    // missing row. A category's NULL preview, read below, is a valid absent value instead.
    FailureOf<engine::InvalidCastException>(PreviewAddonDataGetterFromDB().GetPreviewData(addonWithoutPreview));
    FailureOf<engine::InvalidCastException>(LocalizationDataGetterFromDB().Load(name, engine::Locale("fr")));
    CategoryData category = Await(CategoryDataGetterFromDB().GetCategoryData(3));
    EXPECT_EQ(category.CategoryNameLocalizationId, name);
    EXPECT_EQ(category.PreviewImageKey, std::nullopt);
}

TEST_F(CatalogQueriesTests, TextsComeInTheLocalesColumnAndUnknownLocalesFail) {
    test::CatalogWriter writer(Catalog());
    int name = writer.AddText({{"en", "Castle"}, {"uk", "Замок"}, {"tr", "Kale"}});

    EXPECT_EQ(Await(LocalizationDataGetterFromDB().Load(name, engine::Locale("en"))), "Castle");
    EXPECT_EQ(Await(LocalizationDataGetterFromDB().Load(name, engine::Locale("uk"))), "Замок");
    EXPECT_EQ(Await(LocalizationDataGetterFromDB().Load(name, engine::Locale("tr"))), "Kale");
    // The text row exists, so these fail on the locale alone: codes match case-sensitively, and
    // en-US does not fall back to en.
    for (const char* code : {"EN", "en-US", "be", ""}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(FailureOf<engine::ArgumentException>(LocalizationDataGetterFromDB().Load(name, engine::Locale(code))),
                  std::string("Неизвестная локаль ") + code);
    }
}

TEST_F(CatalogQueriesTests, CategoryIdsOfTheWholeTreeOrOfOneParent) {
    test::CatalogWriter writer(Catalog());
    int name = writer.AddText({{"en", "Maps"}});
    writer.AddCategory(1, name, "maps.png");
    writer.AddCategory(2, name, "skins.png");
    writer.AddCategory(3, name, "castles.png", 1);
    writer.AddCategory(4, name, "cities.png", 1);

    // Without a parent the ids of all levels come back, not just the top one. With parent 1 only 3
    // and 4 remain, and a category without children gives an empty list rather than an error.
    EXPECT_THAT(Await(CategoriesIdGetterFromDB().GetCategoriesId()), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(Await(CategoriesIdGetterFromDB(1).GetCategoriesId()), ElementsAre(3, 4));
    EXPECT_THAT(Await(CategoriesIdGetterFromDB(2).GetCategoriesId()), IsEmpty());
}

TEST_F(CatalogQueriesTests, QueriesBeforeTheCatalogIsOpenFailInTheirTask) {
    // The fixture's destructor calls Close again after this test, so Close has to accept a
    // database that is already closed.
    DataBaseExecuters::Instance().Close();
    engine::Task<std::vector<int>> page = AddonsIdGetterFromDB().LoadNextAddonsPageData();
    // The call itself must not throw: the failure is stored in a task that is complete at once.
    // ASSERT ends the test if it is not, so GetResult is never called on a pending task.
    ASSERT_TRUE(page.IsCompleted());
    EXPECT_THROW(page.GetResult(), engine::InvalidOperationException);
}

}  // namespace

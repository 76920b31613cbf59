/*
 * Runs the start loading page on the test clock, from the packaged catalog file to the look that
 * the page ends in. The fixture points the data and asset folders at temporary ones and sets up
 * the canvases and the page template. A test puts a good, broken or missing catalog in place,
 * shows a page, steps time until IsLoading turns false, and then checks widgets, log and database
 * files. The page stack and the database executers are shared by the whole process, so the fixture
 * hides the pages and closes the databases when a test ends.
 */
#include <gmock/gmock.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/NativeMessageBox.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "scene/Theme.h"
#include "scene/templates/PageTemplates.h"
#include "store/DataBaseExecuters.h"
#include "store/SqliteException.h"
#include "store/commands/CreateAddonFilesCommand.h"
#include "store/commands/CreateAddonImagesCommand.h"
#include "store/commands/CreateAddonsCategoriesCommand.h"
#include "store/commands/CreateAddonsCommand.h"
#include "store/commands/CreateCategoriesCommand.h"
#include "store/commands/CreateLocalizationCommand.h"
#include "store/commands/CreateSeedsCommand.h"
#include "store/commands/CreateSkinImagesCommand.h"
#include "store/commands/StringCommand.h"
#include "store/queries/LocalizationDataGetterFromDB.h"
#include "test/app/faults/FullDiskVfs.h"
#include "test/app/localization/ShippedTables.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"
#include "ui/core/CanvasCreator.h"
#include "ui/core/CanvasPool.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/StartLoadingPage.h"
#include "ui/pages/StartLoadingPageCreator.h"

namespace {

using app::StartLoadingFailure;
using app::StartLoadingPage;

// A search index load that answers `answer` after `milliseconds` of the manual clock.
engine::Task<StartLoadingFailure> AnswerAfter(double milliseconds, StartLoadingFailure answer) {
    // Time passes here only when a test steps the runtime, so an answer after 9000 means nine
    // seconds of stepped time and no real waiting.
    co_await engine::Delay(milliseconds);
    co_return answer;
}

// Remembers every progress value the page reports.
class RecordingBar : public app::LoadingBar {
public:
    void UpdateProgress(float value) override { values.push_back(value); }
    std::vector<float> values;
};

// Gives each test a data folder and an asset folder of its own and a page creator whose bar can be
// recorded. A test first packages its catalog, then uses Load to run a page to its end, or
// ShowAndLoad to look at it on the way. Between two loads in one test the page has to be hidden,
// and EndRun also closes the databases.
class StartLoadingPageTests : public test::RuntimeFixture {
protected:
    StartLoadingPageTests()
        : previousData(engine::Paths::SetDataFolder(data.Path())),
          previousAssets(engine::Paths::SetPackagedAssetsFolder(assets.Path())) {
        engine::UISystem::Install(Rt());
        auto& canvases = engine::GameObject::Create("CanvasPool");
        canvases.AddComponent<app::CanvasCreator>(app::PageTemplates::Canvas());
        canvases.AddComponent<app::CanvasPool>();
        auto pageTemplate = app::PageTemplates::StartLoadingPage(app::AnimationSettings{});
        // The shipped template with a bar that records what it is told.
        engine::GameObject::Create("Creators")
            .AddComponent<app::StartLoadingPageCreator>(engine::Template<app::StartLoadingPageElementsContainer>(
                [pageTemplate, this](engine::GameObject* parent) -> app::StartLoadingPageElementsContainer& {
                    auto& container = pageTemplate.Instantiate(parent);
                    // Read when a page is built and not when the fixture is made, so a test can
                    // turn recording off in its first line.
                    if (!recordBar) return container;
                    bar = &engine::GameObject::Create("RecordingBar", &container.GetGameObject())
                               .AddComponent<RecordingBar>();
                    // The container takes its widgets as one set, so its own are handed back
                    // unchanged with only the bar exchanged. They are given by position: a widget
                    // added to the set or moved in it has to be added or moved here too.
                    app::StartLoadingPageElementsContainer::Widgets widgets{
                        container.StatusText(),
                        container.LoadingTextLocalization(),
                        container.LoadedTextLocalization(),
                        container.FailedTextLocalization(),
                        container.RestartButton(),
                        container.PercentsText(),
                        bar,
                        container.LoadedButton(),
                        container.LoadingIndicator(),
                        container.FailureMark(),
                        container.AdviceText(),
                        container.LoadedWithoutSearchTextLocalization(),
                        container.WarningMark()};
                    container.SetWidgets(widgets);
                    return container;
                }));
    }
    ~StartLoadingPageTests() override {
        while (!app::SimplePageStack::PageStack().IsEmpty()) app::SimplePageStack::PageStack().HideLast();
        // Hiding is followed by a second of stepped time, so that what it started can finish while
        // the runtime still exists.
        Rt().RunFor(1);
        runtime.reset();
        // The executers outlive the test. They are closed while the data folder is still in place,
        // since their files lie in it and data is destroyed only after this body.
        app::DataBaseExecuters::Instance().Close();
        engine::Paths::SetDataFolder(previousData);
        engine::Paths::SetPackagedAssetsFolder(previousAssets);
    }

    // The catalog's tables as the builder creates them, by table name.
    static std::map<std::string, std::string> CatalogTables() {
        // Keyed by table name so that a test can drop or replace a single table and keep the rest
        // as the app creates them.
        return {{"localization", app::CreateLocalizationCommand().Command()},
                {"addons", app::CreateAddonsCommand().Command()},
                {"categories", app::CreateCategoriesCommand().Command()},
                {"addons_categories", app::CreateAddonsCategoriesCommand().Command()},
                {"addon_images", app::CreateAddonImagesCommand().Command()},
                {"addon_files", app::CreateAddonFilesCommand().Command()},
                {"seeds", app::CreateSeedsCommand().Command()},
                {"skin_images", app::CreateSkinImagesCommand().Command()}};
    }
    // Runs `sql` on the database at `file`, creating it when missing.
    static void RunOn(const std::filesystem::path& file, const std::string& sql) {
        sqlite3* db = nullptr;
        // A fatal assertion leaves only this function, and the calling test goes on. It also needs
        // a function that returns void, so RunOn cannot hand back a result.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // SQLite allocates the message and the caller has to free it, after it has been printed.
        // Without an error the pointer is null, which sqlite3_free accepts.
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // Packages `content` as the catalog file; without it, a catalog of every table, and then `sql`.
    void PackageCatalog(const std::string& content = {}, const std::string& sql = {}) {
        // Empty content means the full catalog, so an empty file cannot be packaged this way. When
        // content is given, sql is not used.
        if (!content.empty()) {
            std::filesystem::create_directories(assets.Path() / "v2");
            assets.Write("v2/objectsList.db", content);
            return;
        }
        PackageTables(CatalogTables(), sql);
    }
    // Packages a catalog of `tables` (create statements), and then `sql`.
    void PackageTables(const std::map<std::string, std::string>& tables, const std::string& sql = {}) {
        std::filesystem::create_directories(assets.Path() / "v2");
        const auto file = assets.Path() / "v2/objectsList.db";
        // SQLite would open the file of an earlier case and fail on tables that already exist, so
        // each catalog starts from nothing.
        std::filesystem::remove(file);
        std::string create;
        for (const auto& [name, table] : tables) create += table + ";";
        // One call runs the create statements first and sql after them, so sql can insert into any
        // of the tables.
        RunOn(file, create + sql);
    }
    // Loads on a new page until it is done; returns the page.
    std::shared_ptr<StartLoadingPage> Load() {
        auto page = ShowAndLoad();
        // The limit of ten seconds leaves room for the page's seven-second wait. EXPECT is used
        // because a fatal assertion cannot stand in a function that returns a value.
        EXPECT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 10));
        return page;
    }
    // Hides the page and closes the databases, as the end of a run does.
    void EndRun() {
        // The page goes before the databases close, and the closing makes the next load open its
        // files anew.
        app::SimplePageStack::PageStack().HideLast();
        Rt().RunFor(1);
        app::DataBaseExecuters::Instance().Close();
    }

    // Returns while the load is still running; the caller steps the time. The search load is set
    // before LoadDataBase because that call starts it, and without one the page is left as it was
    // constructed.
    std::shared_ptr<StartLoadingPage> ShowAndLoad(StartLoadingPage::SearchIndexLoad search = nullptr) {
        auto page = std::make_shared<StartLoadingPage>(app::SimplePageStack::PageStack());
        if (search) page->SetSearchIndexLoad(std::move(search));
        app::SimplePageStack::PageStack().ShowLast(page);
        page->LoadDataBase();
        return page;
    }

    std::string Status(StartLoadingPage& page) {
        // Returns the key of the text and not the words on the screen, so the checks hold in any
        // language and need no text tables.
        return page.ElementsContainer()->StatusText()->StringReference().TableEntryReference();
    }
    // Looks at the parents too: a widget that is switched on below a hidden parent counts as not
    // active.
    bool Active(engine::Component* widget) { return widget->GetGameObject().ActiveInHierarchy(); }

    test::TempDir data, assets;
    // The source tree's packaged assets (their interface tables), found before the fixture's own.
    std::filesystem::path shippedAssets = engine::Paths::PackagedAssetsFolder();
    // Members are initialized in the order they are declared. These two come last because their
    // initializers in the constructor switch the folders: data and assets must exist by then, and
    // shippedAssets must already have read the old asset folder.
    std::filesystem::path previousData, previousAssets;
    bool recordBar = true;  // false: the template's own bar, as drawn
    // Belongs to the objects of the page built last, and each new page sets it again. Read it
    // before that page is hidden.
    RecordingBar* bar = nullptr;
};

TEST_F(StartLoadingPageTests, AnInstantCopyStillShowsTheLoadingLookForSevenSecondsThenTheLoadedLook) {
    PackageCatalog();
    auto page = ShowAndLoad();
    auto* container = page->ElementsContainer();
    // Just short of the seven seconds. The copy of such a small file is long done, so only the
    // minimum wait can keep the loading look up.
    Rt().RunFor(6.9);
    EXPECT_EQ(Status(*page), "LoadingStatus");
    EXPECT_FALSE(Active(container->LoadedButton()));
    EXPECT_FALSE(Active(container->RestartButton()));
    EXPECT_TRUE(Active(container->PercentsText()));
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 5));
    EXPECT_EQ(Status(*page), "LoadedStatus");
    EXPECT_TRUE(Active(container->LoadedButton()));
    EXPECT_FALSE(Active(container->PercentsText()));
    EXPECT_EQ(bar->values.front(), 0.0f);
    EXPECT_EQ(bar->values.back(), 1.0f);
    EXPECT_TRUE(app::DataBaseExecuters::Instance().SavedDataCommandExecuter()->IsOpen());
}

TEST_F(StartLoadingPageTests, AFailedCopyShowsRestartAndRestartingWaitsAgain) {
    // Nothing has been packaged, so the copy has no source and the load must fail.
    auto page = ShowAndLoad();
    auto* container = page->ElementsContainer();
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 10));
    EXPECT_EQ(Status(*page), "FailedHeadline");
    EXPECT_TRUE(Active(container->RestartButton()));
    EXPECT_FALSE(Active(container->LoadedButton()));
    EXPECT_EQ(bar->values.front(), 0.0f);
    // The bar runs to its end after a failure as well, so a full bar alone does not mean success.
    EXPECT_EQ(bar->values.back(), 1.0f);
    EXPECT_EQ(app::DataBaseExecuters::Instance().ObjectsListCommandExecuter(), nullptr);

    // The cause of the failure is removed before the restart, so the same page can now succeed.
    PackageCatalog();
    bar->values.clear();
    container->RestartButton()->Press();
    EXPECT_FALSE(Active(container->RestartButton()));
    // Counted from the press: a restart that went on with the old wait would have finished by now.
    Rt().RunFor(6.9);
    EXPECT_EQ(Status(*page), "LoadingStatus");
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 5));
    EXPECT_EQ(Status(*page), "LoadedStatus");
}

// An empty file is a valid, empty database to SQLite: without its tables it is no catalog.
TEST_F(StartLoadingPageTests, AnEmptyCatalogEndsInTheFailedLook) {
    // Written by hand because PackageCatalog takes empty content as a request for the full
    // catalog.
    std::filesystem::create_directories(assets.Path() / "v2");
    assets.Write("v2/objectsList.db", "");
    auto page = ShowAndLoad();
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 10));
    EXPECT_EQ(Status(*page), "FailedHeadline");
    EXPECT_EQ(page->LastFailure(), app::StartLoadingFailure::Corrupt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "no such table: addons"));
}

// A catalog that is not a database must not leave the loading look up for ever.
TEST_F(StartLoadingPageTests, ACorruptCatalogEndsInTheFailedLook) {
    // A SQLite file begins with a fixed header text. 4096 bytes of x do not, so SQLite refuses the
    // file when it is first read.
    PackageCatalog(std::string(4096, 'x'));
    auto page = ShowAndLoad();
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 10));
    EXPECT_EQ(Status(*page), "FailedHeadline");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "file is not a database"));
}

TEST_F(StartLoadingPageTests, ASecondLaunchReplacesTheCatalogCopyAndKeepsTheSavedData) {
    PackageCatalog();
    std::filesystem::create_directories(data.Path() / "FillData/v2");
    // Stands where the new copy belongs. If the page kept an existing copy, the comparison with
    // the packaged file below would fail.
    data.Write("FillData/v2/objectsList.db", "an old copy");
    {
        sqlite3* db = nullptr;
        // Saved data from an earlier launch, with one favorite. The connection is closed again
        // before the page opens the same file.
        ASSERT_EQ(sqlite3_open((data.Path() / "FillData/savedData.db").c_str(), &db), SQLITE_OK);
        sqlite3_exec(db,
                     "CREATE TABLE favorite_addons(addon_id INTEGER NOT NULL,UNIQUE(addon_id)); "
                     "INSERT INTO favorite_addons VALUES (7)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    auto page = ShowAndLoad();
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 10));
    EXPECT_EQ(Status(*page), "LoadedStatus");
    EXPECT_EQ(data.Read("FillData/v2/objectsList.db"), assets.Read("v2/objectsList.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data.Path() / "FillData/savedData.db").c_str(), &db), SQLITE_OK);
    int count = 0;
    // The callback writes the count through the out pointer and then returns 0 by way of the
    // comma; any other return value would make sqlite3_exec stop with an error.
    sqlite3_exec(
        db, "SELECT count(*) FROM favorite_addons WHERE addon_id = 7",
        [](void* out, int, char** values, char**) { return *static_cast<int*>(out) = std::atoi(values[0]), 0; }, &count,
        nullptr);
    sqlite3_close(db);
    EXPECT_EQ(count, 1);
}

// The wait is not a frozen screen: the bar fills and the indicator's dots move all through it.
TEST_F(StartLoadingPageTests, TheBarAndTheIndicatorMoveThroughTheWait) {
    PackageCatalog();
    auto page = ShowAndLoad();
    auto* container = page->ElementsContainer();
    engine::GameObject* indicator = container->LoadingIndicator()->Find("LoadingIndicator");
    ASSERT_NE(indicator, nullptr);
    std::vector<float> seen;
    std::set<const engine::GameObject*> leads;
    // Sixty steps of 0.1 seconds cover six of the seven seconds. The bar is read once a second,
    // which gives six values, and the first child is noted at every step.
    for (int tenth = 1; tenth <= 60; ++tenth) {
        Rt().RunFor(0.1);
        if (tenth % 10 == 0) seen.push_back(bar->values.back());
        // The dots move by changing their order, so a different first child shows that the
        // indicator is alive.
        leads.insert(&indicator->GetChild(0));
        EXPECT_TRUE(container->LoadingIndicator()->ActiveInHierarchy());
    }
    // Equal neighbours pass this check. That the bar really moves follows from the lower bound on
    // its value after the first second.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.05f);
    // The small addition allows for float rounding at the upper end of the wait's share.
    EXPECT_LT(seen.back(), StartLoadingPage::WaitShare + 0.001f) << "the copy's own share is left for the copy";
    EXPECT_GT(leads.size(), 2u) << "the dots cycle";
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 5));
    EXPECT_FALSE(container->LoadingIndicator()->ActiveInHierarchy());
    EXPECT_EQ(bar->values.back(), 1.0f);
}

// A failure looks like one -- a red mark where the indicator was and no full green bar -- and
// says what to do about its own cause. Set START_SHOTS to a folder to keep the frames.
TEST_F(StartLoadingPageTests, AFailureShowsTheMarkAndTheAdviceForItsCause) {
    // Has to be set before the first page is built. The recording bar draws nothing that could be
    // compared with pixels.
    recordBar = false;
    engine::HeadlessRenderer renderer;
    const auto near = [](engine::Color a, engine::Color b) {
        // A difference of up to 0.03 in each channel counts as the same color, which allows for
        // rounding and blending. Alpha is not compared.
        return std::abs(a.R - b.R) < 0.03f && std::abs(a.G - b.G) < 0.03f && std::abs(a.B - b.B) < 0.03f;
    };
    struct Case {
        const char* name;
        std::optional<std::string> catalog;  // none: nothing packaged
        app::StartLoadingFailure failure;
        const char* advice;
    } cases[] = {
        {"missing", std::nullopt, app::StartLoadingFailure::Missing, "AdviceMissing"},
        {"corrupt", std::string(4096, 'x'), app::StartLoadingFailure::Corrupt, "AdviceCorrupt"},
    };
    std::set<std::string> advices;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away what an earlier case packaged, so the missing case finds nothing wherever it
        // stands in the table.
        std::filesystem::remove_all(assets.Path() / "v2");
        if (c.catalog) PackageCatalog(*c.catalog);
        auto page = ShowAndLoad();
        auto* container = page->ElementsContainer();
        ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 10));
        // Half a second more lets the failed look settle before the frame is drawn and its pixels
        // are read.
        Rt().RunFor(0.5);
        EXPECT_EQ(page->LastFailure(), c.failure);
        EXPECT_EQ(container->AdviceText()->StringReference().TableEntryReference(), c.advice);
        EXPECT_TRUE(Active(container->AdviceText()));
        advices.insert(container->AdviceText()->StringReference().TableEntryReference());

        renderer.RenderLayers(engine::DrawList::FrameLayers());
        // getenv gives null when the variable is not set, and then no picture is written.
        if (const char* folder = std::getenv("START_SHOTS")) {
            std::filesystem::create_directories(folder);
            renderer.SaveScreenshot(std::filesystem::path(folder) / (std::string("start-failed-") + c.name + ".png"));
        }
        const engine::ScreenRect mark = engine::RectTransform::Of(*container->FailureMark()).GetScreenRect();
        // Samples the mark halfway across and a fifth of the way down: for a mark 100 wide and 100
        // high at the origin that is the pixel 50, 20.
        EXPECT_TRUE(near(
            renderer.PixelAt(static_cast<int>(mark.X + mark.Width / 2), static_cast<int>(mark.Y + mark.Height * 0.2f)),
            app::theme::Danger));
        auto& track = engine::RectTransform::Of(container->LoadingBar()->GetGameObject());
        EXPECT_FALSE(track.GetGameObject().ActiveInHierarchy()) << "no full green bar under a failure";
        const engine::ScreenRect barRect = track.GetScreenRect();
        // Checks the drawn frame as well as the flag: the middle of the bar's place must not show
        // the color of a filled bar.
        EXPECT_FALSE(near(renderer.PixelAt(static_cast<int>(barRect.X + barRect.Width / 2),
                                           static_cast<int>(barRect.Y + barRect.Height / 2)),
                          app::theme::Primary));
        app::SimplePageStack::PageStack().HideLast();
        Rt().RunFor(1);
    }
    // The set drops duplicates, so two causes that shared an advice would leave fewer entries than
    // cases.
    EXPECT_EQ(advices.size(), std::size(cases)) << "each cause has advice of its own";
}

// The search index is prepared beside the wait and awaited before the page says how the load
// went. A catalog without its index is usable: the page says it is ready without search, why,
// and leads on; it neither claims full success nor keeps the user out. A catalog that failed
// fails, whatever became of search.
TEST_F(StartLoadingPageTests, ACatalogWithoutItsSearchIndexOpensWithSearchMarkedUnavailable) {
    struct Case {
        const char* name;
        bool catalog;                // packaged
        // Nine seconds is longer than the page's own wait of seven, so there is a stretch in which
        // only the index holds the page back.
        StartLoadingFailure search;  // the index load's answer, after 9 s
        const char* status;
        const char* advice;  // null: none shown
        StartLoadingFailure searchFailure;
    } cases[] = {
        {"everything ready", true, StartLoadingFailure::None, "LoadedStatus", nullptr, StartLoadingFailure::None},
        {"the index on a full disk", true, StartLoadingFailure::DiskIsFull, "LoadedWithoutSearchStatus",
         "AdviceSearchDiskFull", StartLoadingFailure::DiskIsFull},
        {"a damaged index", true, StartLoadingFailure::Corrupt, "LoadedWithoutSearchStatus", "AdviceSearchOther",
         StartLoadingFailure::Corrupt},
        {"no catalog either", false, StartLoadingFailure::DiskIsFull, "FailedHeadline", "AdviceMissing",
         StartLoadingFailure::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(assets.Path() / "v2");
        if (c.catalog) PackageCatalog();
        int started = 0;
        // The lambda is no coroutine itself: it counts the call and passes the answer by value
        // into AnswerAfter, whose own frame keeps it through the delay. The count is captured by
        // reference and belongs to this round of the loop, so the page is hidden before the round
        // ends.
        auto page = ShowAndLoad([&started, answer = c.search] {
            ++started;
            return AnswerAfter(9000, answer);
        });
        auto* container = page->ElementsContainer();
        EXPECT_EQ(started, 1) << "started with the load, beside the wait";
        // Between the seven-second wait and the answer at nine. The case without a catalog must
        // still be loading here too, so a failed catalog does not cut the wait for the index
        // short.
        Rt().RunFor(8.5);
        EXPECT_TRUE(page->IsLoading()) << "the page waits for the index";
        ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 2));
        EXPECT_EQ(Status(*page), c.status);
        EXPECT_EQ(page->SearchFailure(), c.searchFailure);
        // Taken from what the page should report and not from what the index load answered.
        // Without a catalog the answer is a full disk, yet the page reports no search failure and
        // shows no warning.
        const bool warned = c.searchFailure != StartLoadingFailure::None;
        EXPECT_EQ(Active(container->LoadedButton()), c.catalog) << "a usable catalog always leads on";
        EXPECT_EQ(Active(container->RestartButton()), !c.catalog);
        EXPECT_EQ(container->WarningMark()->ActiveSelf(), warned);
        EXPECT_EQ(container->FailureMark()->ActiveSelf(), !c.catalog);
        EXPECT_EQ(Active(container->AdviceText()), c.advice != nullptr);
        if (c.advice) {
            EXPECT_EQ(container->AdviceText()->StringReference().TableEntryReference(), c.advice);
        }
        // The bar is shown in the first case only. A warning or a failure hides it, although the
        // load has come to its end.
        EXPECT_EQ(bar->GetGameObject().ActiveSelf(), c.catalog && !warned) << "a full bar only for full success";
        app::SimplePageStack::PageStack().HideLast();
        Rt().RunFor(1);
        // Lets the next case open its own catalog instead of meeting the one from this case.
        app::DataBaseExecuters::Instance().Close();
    }
}

// The catalog is ready only when it has every table and column that the app's queries read, or
// the user would meet nameless cards and empty pages; a table that no query reads may be missing.
TEST_F(StartLoadingPageTests, TheCatalogIsReadyOnlyWithEveryTableAndColumnTheQueriesRead) {
    // Each row changes one table of a complete catalog. A replacement leaves out just one column
    // that the queries read, so the expected error can name that column.
    const struct {
        const char* name;
        const char* table;
        const char* replacement;  // none: the table is left out
        const char* missing;      // none: the catalog is ready
    } cases[] = {
        {"without texts", "localization", nullptr, "no such table: localization"},
        {"without Ukrainian texts", "localization",
         "CREATE TABLE localization(id INTEGER PRIMARY KEY, en_locale TEXT, fr_locale TEXT, de_locale TEXT, "
         "id_locale TEXT, pl_locale TEXT, pt_locale TEXT, ru_locale TEXT, es_locale TEXT, it_locale TEXT, tr_locale "
         "TEXT)",
         "no such column: uk_locale"},
        {"with add-ons without versions", "addons",
         "CREATE TABLE addons(id INTEGER PRIMARY KEY, addon_name_localization_id INTEGER, preview_image_key TEXT, "
         "descrtiption_localization_id INTEGER)",
         "no such column: versions"},
        {"without screenshots", "addon_images", nullptr, "no such table: addon_images"},
        {"without add-on files", "addon_files", nullptr, "no such table: addon_files"},
        {"without the add-ons of categories", "addons_categories", nullptr, "no such table: addons_categories"},
        {"with categories without parents", "categories",
         "CREATE TABLE categories(id INTEGER PRIMARY KEY, category_name_localization_id INTEGER, preview_image_key "
         "TEXT)",
         "no such column: parent_category_id"},
        {"without seeds", "seeds", nullptr, nullptr},
        {"without skin pictures", "skin_images", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new map for each case, so changes do not add up from row to row.
        std::map<std::string, std::string> tables = CatalogTables();
        // Erased in both kinds of case: without a replacement the table stays out, and with one
        // the next line puts it back in its changed form.
        tables.erase(c.table);
        if (c.replacement) tables[c.table] = c.replacement;
        PackageTables(tables);
        auto page = Load();
        if (c.missing) {
            EXPECT_EQ(Status(*page), "FailedHeadline");
            EXPECT_EQ(page->LastFailure(), app::StartLoadingFailure::Corrupt);
            // The log goes on through all the cases, but no two of them expect the same text, so
            // an entry from an earlier case cannot satisfy a later one.
            EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, c.missing));
        } else {
            EXPECT_EQ(Status(*page), "LoadedStatus");
        }
        // Closes the databases so that the next case is judged on its own catalog.
        EndRun();
    }
}

// Nothing writes the catalog, so a rollback journal or a write-ahead log beside its copy can only
// be left from an earlier copy (by a run killed in the middle of a write, say). Rolled into the
// new copy, the journal would put the earlier copy's pages back into it.
TEST_F(StartLoadingPageTests, WhatAnEarlierCopyLeftBesideTheCatalogNeverReachesTheNewCopy) {
    std::string create;
    for (const auto& [name, table] : CatalogTables()) create += table + ";";
    const auto folder = data.Path() / "FillData/v2";
    std::filesystem::create_directories(folder);
    // The earlier copy, caught in the middle of a change that reached its file: its journal holds
    // the pages as they were before.
    const auto earlier = data.Path() / "earlier.db";
    // Gives the earlier copy the same tables and a text of its own in its first row, where the new
    // copy has a different one.
    RunOn(earlier, create + "INSERT INTO localization(en_locale) VALUES('A text of the earlier copy')");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(earlier.c_str(), &db), SQLITE_OK);
    // With a cache of one page, SQLite has to write changed pages to the file before the commit,
    // and it must first save their old content in the journal. Fifty blobs of 3000 bytes, about
    // 150 kB, force this to happen. The transaction stays open, so the journal is still there when
    // the call returns.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = 1; BEGIN; UPDATE localization SET en_locale = 'changed';"
                           "CREATE TABLE filler(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 50) INSERT INTO filler SELECT randomblob(3000) FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Copied while the transaction is open, because the rollback below removes the original
    // journal. The new name makes it look like the journal of the app's catalog copy.
    std::filesystem::copy_file(data.Path() / "earlier.db-journal", folder / "objectsList.db-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Plain filler is enough for these two: the test only asks that files with these names are
    // gone after the load.
    data.Write("FillData/v2/objectsList.db-wal", std::string(4096, 'w'));
    data.Write("FillData/v2/objectsList.db-shm", std::string(32768, 's'));
    // Empty content selects the full catalog, and the statement then adds the first row, which is
    // read back below.
    PackageCatalog({}, "INSERT INTO localization(en_locale) VALUES('A text of this copy')");

    auto page = Load();
    EXPECT_EQ(Status(*page), "LoadedStatus");
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(std::filesystem::exists(folder / (std::string("objectsList.db") + suffix))) << suffix;
    // Both copies have a text in row 1, so the old journal rolled into the new file would show up
    // here as a wrong text.
    EXPECT_EQ(Await(app::LocalizationDataGetterFromDB().Load(1, engine::Locale::English())), "A text of this copy");
    auto catalog = app::DataBaseExecuters::Instance().ObjectsListCommandExecuter();
    try {
        // The catalog must be open for reading only. The delete has to throw, and the line after
        // it is reached only if the change was accepted.
        Await(catalog->ExecuteNonQuery(app::StringCommand("DELETE FROM localization")));
        ADD_FAILURE() << "the catalog's copy took a change";
    } catch (const app::SqliteException& e) {
        EXPECT_EQ(e.ResultCode(), SQLITE_READONLY);
    }
}

// Saved data the app cannot use -- here a folder where the file belongs -- do not stop the start:
// they are set aside, whole, and the user hears of it once.
TEST_F(StartLoadingPageTests, UnusableSavedDataAreSetAsideAndTheUserIsToldOnce) {
    // Other tests compare keys, but this one looks for real words, so it needs the shipped tables.
    // They come from shippedAssets because the packaged assets folder now points at the temporary
    // one.
    auto tables = test::InstallShippedTables(Rt(), shippedAssets / "localization");
    PackageCatalog();
    const auto savedData = data.Path() / "FillData/savedData.db";
    // SQLite cannot open a folder as a database, which makes the saved data unusable without any
    // damage to a file.
    std::filesystem::create_directories(savedData);
    // A file inside the folder shows later that the folder was moved with its content and not
    // emptied or made anew.
    data.Write("FillData/savedData.db/notes.txt", "kept");
    const std::string told = "Your favourites and ratings could not be read";
    // The first start sets the folder aside and leaves a working file in its place. The second
    // start finds that file and has nothing to report.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        auto page = Load();
        EXPECT_EQ(Status(*page), "LoadedStatus");
        // The message may appear only after the load is done, so a further second is stepped
        // before it is looked for.
        Rt().RunFor(1);
        if (start == 1) {
            ASSERT_NE(engine::NativeMessageBox::Current(), nullptr);
            EXPECT_THAT(engine::NativeMessageBox::Current()->Message(), testing::HasSubstr(told));
        }
        EndRun();
    }
    size_t tellings = 0;
    // Each entry that contains the text adds 1. The log covers both starts, so a total of 1 means
    // that the second start stayed silent.
    for (const engine::LogEntry& entry : log.Entries()) tellings += entry.Text.find(told) != std::string::npos;
    EXPECT_EQ(tellings, 1u);
    std::vector<std::filesystem::path> aside;
    // Only the fixed beginning of the new name is compared, since what follows it may differ from
    // run to run. Exactly one such folder must exist after two starts.
    for (const auto& entry : std::filesystem::directory_iterator(savedData.parent_path()))
        if (entry.path().filename().string().starts_with("savedData.db.corrupt-")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    // Read takes a path inside the data folder, so the folder's own path is cut off first.
    EXPECT_EQ(data.Read(std::filesystem::relative(aside[0] / "notes.txt", data.Path()).string()), "kept");
    // The first start must also have put a real database file where the folder was.
    EXPECT_TRUE(std::filesystem::is_regular_file(savedData));
}

// The saved data fail to open for a cause of the device, not of the catalog: the advice says so.
TEST_F(StartLoadingPageTests, AFullDiskUnderTheSavedDataIsNotCalledADamagedCatalog) {
    // Comes before the page opens a database, so that its connections go through the file layer
    // that can play a full disk.
    test::UseFullDiskVfs();
    PackageCatalog();
    // Made after the catalog is packaged, so the full disk meets the app's own writes and not the
    // test's. It lasts until the end of the test.
    test::ScopedFullDisk full;
    auto page = Load();
    EXPECT_EQ(Status(*page), "FailedHeadline");
    // The catalog itself is complete here. Reporting Corrupt would send the user after the wrong
    // cause, while the real one is the space on the device.
    EXPECT_EQ(page->LastFailure(), app::StartLoadingFailure::DiskIsFull);
}

}  // namespace

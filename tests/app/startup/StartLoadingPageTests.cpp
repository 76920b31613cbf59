#include <gmock/gmock.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "scene/Theme.h"
#include "scene/templates/PageTemplates.h"
#include "store/DataBaseExecuters.h"
#include "store/commands/CreateAddonsCommand.h"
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
    co_await engine::Delay(milliseconds);
    co_return answer;
}

// Remembers every progress value the page reports.
class RecordingBar : public app::LoadingBar {
public:
    void UpdateProgress(float value) override { values.push_back(value); }
    std::vector<float> values;
};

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
                    if (!recordBar) return container;
                    bar = &engine::GameObject::Create("RecordingBar", &container.GetGameObject())
                               .AddComponent<RecordingBar>();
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
        Rt().RunFor(1);
        runtime.reset();
        app::DataBaseExecuters::Instance().Close();
        engine::Paths::SetDataFolder(previousData);
        engine::Paths::SetPackagedAssetsFolder(previousAssets);
    }

    void PackageCatalog(const std::string& content = {}) {
        std::filesystem::create_directories(assets.Path() / "v2");
        auto file = assets.Path() / "v2/objectsList.db";
        if (!content.empty()) {
            assets.Write("v2/objectsList.db", content);
            return;
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, app::CreateAddonsCommand().Command().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    std::shared_ptr<StartLoadingPage> ShowAndLoad(StartLoadingPage::SearchIndexLoad search = nullptr) {
        auto page = std::make_shared<StartLoadingPage>(app::SimplePageStack::PageStack());
        if (search) page->SetSearchIndexLoad(std::move(search));
        app::SimplePageStack::PageStack().ShowLast(page);
        page->LoadDataBase();
        return page;
    }

    std::string Status(StartLoadingPage& page) {
        return page.ElementsContainer()->StatusText()->StringReference().TableEntryReference();
    }
    bool Active(engine::Component* widget) { return widget->GetGameObject().ActiveInHierarchy(); }

    test::TempDir data, assets;
    std::filesystem::path previousData, previousAssets;
    bool recordBar = true;  // false: the template's own bar, as drawn
    RecordingBar* bar = nullptr;
};

TEST_F(StartLoadingPageTests, AnInstantCopyStillShowsTheLoadingLookForSevenSecondsThenTheLoadedLook) {
    PackageCatalog();
    auto page = ShowAndLoad();
    auto* container = page->ElementsContainer();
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
    auto page = ShowAndLoad();
    auto* container = page->ElementsContainer();
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 10));
    EXPECT_EQ(Status(*page), "FailedHeadline");
    EXPECT_TRUE(Active(container->RestartButton()));
    EXPECT_FALSE(Active(container->LoadedButton()));
    EXPECT_EQ(bar->values.front(), 0.0f);
    EXPECT_EQ(bar->values.back(), 1.0f);
    EXPECT_EQ(app::DataBaseExecuters::Instance().ObjectsListCommandExecuter(), nullptr);

    PackageCatalog();
    bar->values.clear();
    container->RestartButton()->Press();
    EXPECT_FALSE(Active(container->RestartButton()));
    Rt().RunFor(6.9);
    EXPECT_EQ(Status(*page), "LoadingStatus");
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 5));
    EXPECT_EQ(Status(*page), "LoadedStatus");
}

// An empty file is a valid, empty database to SQLite: without its tables it is no catalog.
TEST_F(StartLoadingPageTests, AnEmptyCatalogEndsInTheFailedLook) {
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
    PackageCatalog(std::string(4096, 'x'));
    auto page = ShowAndLoad();
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 10));
    EXPECT_EQ(Status(*page), "FailedHeadline");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "file is not a database"));
}

TEST_F(StartLoadingPageTests, ASecondLaunchReplacesTheCatalogCopyAndKeepsTheSavedData) {
    PackageCatalog();
    std::filesystem::create_directories(data.Path() / "FillData/v2");
    data.Write("FillData/v2/objectsList.db", "an old copy");
    {
        sqlite3* db = nullptr;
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
    for (int tenth = 1; tenth <= 60; ++tenth) {
        Rt().RunFor(0.1);
        if (tenth % 10 == 0) seen.push_back(bar->values.back());
        leads.insert(&indicator->GetChild(0));
        EXPECT_TRUE(container->LoadingIndicator()->ActiveInHierarchy());
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.05f);
    EXPECT_LT(seen.back(), StartLoadingPage::WaitShare + 0.001f) << "the copy's own share is left for the copy";
    EXPECT_GT(leads.size(), 2u) << "the dots cycle";
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 5));
    EXPECT_FALSE(container->LoadingIndicator()->ActiveInHierarchy());
    EXPECT_EQ(bar->values.back(), 1.0f);
}

// A failure looks like one -- a red mark where the indicator was and no full green bar -- and
// says what to do about its own cause. Set START_SHOTS to a folder to keep the frames.
TEST_F(StartLoadingPageTests, AFailureShowsTheMarkAndTheAdviceForItsCause) {
    recordBar = false;
    engine::HeadlessRenderer renderer;
    const auto near = [](engine::Color a, engine::Color b) {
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
        std::filesystem::remove_all(assets.Path() / "v2");
        if (c.catalog) PackageCatalog(*c.catalog);
        auto page = ShowAndLoad();
        auto* container = page->ElementsContainer();
        ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 10));
        Rt().RunFor(0.5);
        EXPECT_EQ(page->LastFailure(), c.failure);
        EXPECT_EQ(container->AdviceText()->StringReference().TableEntryReference(), c.advice);
        EXPECT_TRUE(Active(container->AdviceText()));
        advices.insert(container->AdviceText()->StringReference().TableEntryReference());

        renderer.RenderLayers(engine::DrawList::FrameLayers());
        if (const char* folder = std::getenv("START_SHOTS")) {
            std::filesystem::create_directories(folder);
            renderer.SaveScreenshot(std::filesystem::path(folder) / (std::string("start-failed-") + c.name + ".png"));
        }
        const engine::ScreenRect mark = engine::RectTransform::Of(*container->FailureMark()).GetScreenRect();
        EXPECT_TRUE(near(
            renderer.PixelAt(static_cast<int>(mark.X + mark.Width / 2), static_cast<int>(mark.Y + mark.Height * 0.2f)),
            app::theme::Danger));
        auto& track = engine::RectTransform::Of(container->LoadingBar()->GetGameObject());
        EXPECT_FALSE(track.GetGameObject().ActiveInHierarchy()) << "no full green bar under a failure";
        const engine::ScreenRect barRect = track.GetScreenRect();
        EXPECT_FALSE(near(renderer.PixelAt(static_cast<int>(barRect.X + barRect.Width / 2),
                                           static_cast<int>(barRect.Y + barRect.Height / 2)),
                          app::theme::Primary));
        app::SimplePageStack::PageStack().HideLast();
        Rt().RunFor(1);
    }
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
        auto page = ShowAndLoad([&started, answer = c.search] {
            ++started;
            return AnswerAfter(9000, answer);
        });
        auto* container = page->ElementsContainer();
        EXPECT_EQ(started, 1) << "started with the load, beside the wait";
        Rt().RunFor(8.5);
        EXPECT_TRUE(page->IsLoading()) << "the page waits for the index";
        ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 2));
        EXPECT_EQ(Status(*page), c.status);
        EXPECT_EQ(page->SearchFailure(), c.searchFailure);
        const bool warned = c.searchFailure != StartLoadingFailure::None;
        EXPECT_EQ(Active(container->LoadedButton()), c.catalog) << "a usable catalog always leads on";
        EXPECT_EQ(Active(container->RestartButton()), !c.catalog);
        EXPECT_EQ(container->WarningMark()->ActiveSelf(), warned);
        EXPECT_EQ(container->FailureMark()->ActiveSelf(), !c.catalog);
        EXPECT_EQ(Active(container->AdviceText()), c.advice != nullptr);
        if (c.advice) {
            EXPECT_EQ(container->AdviceText()->StringReference().TableEntryReference(), c.advice);
        }
        EXPECT_EQ(bar->GetGameObject().ActiveSelf(), c.catalog && !warned) << "a full bar only for full success";
        app::SimplePageStack::PageStack().HideLast();
        Rt().RunFor(1);
        app::DataBaseExecuters::Instance().Close();
    }
}

}  // namespace

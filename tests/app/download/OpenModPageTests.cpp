// Downloading an add-on from its page: the ad gate of the download button, the open-mod page's
// download with its progress and outcomes, the hand-off to the game and leaving the page.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "base/EventExecutorOnAppFocus.h"
#include "base/Sha256.h"
#include "engine/async/Awaitables.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/ContentOpener.h"
#include "engine/platform/FileManager.h"
#include "engine/platform/Random.h"
#include "engine/ui/NativeMessageBox.h"
#include "scene/Theme.h"
#include "scene/templates/PageTemplates.h"
#include "sdk/review/ReviewManager.h"
#include "store/queries/SentAddonsFromDB.h"
#include "test/app/lists/ListsFixture.h"
#include "test/support/AnalyticsCapture.h"
#include "test/support/ScriptedContentOpener.h"
#include "test/support/TempDir.h"
#include "ui/core/UIEscapeKeyHandler.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/DialogueBoxCreator.h"
#include "ui/pages/MessageBoxCreator.h"
#include "ui/pages/OpenModPageCreator.h"

namespace {

using engine::ContentOpenStatus;

constexpr const char* FileKey = "v2/addons/a1/pack.addon";

// A loader that reports half done at once and ends with `status` after `milliseconds` of the
// manual clock, cancelled or not, as a loader that does not heed its token would.
class ScriptedLoader final : public app::IFileLoader {
public:
    explicit ScriptedLoader(app::LoadStatus status, double milliseconds = 0)
        : _status(status), _milliseconds(milliseconds) {}

    engine::Event<float>& OnProgressUpdate() override { return _progress; }
    bool IsLoading() const override { return _loading; }
    bool IsLoaded() const override { return false; }
    engine::Task<app::LoadStatus> Load(engine::CancellationToken) override {
        auto keepAlive = shared_from_this();
        _loading = true;
        _progress.Invoke(0.5f);
        if (_milliseconds > 0) co_await engine::Delay(_milliseconds);
        _loading = false;
        co_return _status;
    }
    bool IsOverwriteFile() const override { return false; }
    void SetIsOverwriteFile(bool) override {}
    std::string PathToFile() const override { return {}; }

private:
    app::LoadStatus _status;
    double _milliseconds;
    engine::Event<float> _progress;
    bool _loading = false;
};

class OpenModPageTests : public test::ListsFixture {
protected:
    OpenModPageTests() {
        engine::GameObject::Create("UIEscapeKeyHandler").AddComponent<app::UIEscapeKeyHandler>();
        const app::AnimationSettings animations;
        auto& creators = engine::GameObject::Create("DownloadCreators");
        creators.AddComponent<app::OpenModPageCreator>(app::PageTemplates::OpenModPage(animations));
        creators.AddComponent<app::DialogueBoxCreator>(app::PageTemplates::DialogueBox(animations));
        creators.AddComponent<app::MessageBoxCreator>(app::PageTemplates::MessageBox(animations));
        addonId = AddAddons(1)[0];
        writer->AddFile(addonId, FileKey);
    }

    // An add-on page whose download gate is `gate` (the draw is seeded until it gives it).
    std::shared_ptr<app::AddonPage> OpenAddonPage(app::RewardAdType gate) {
        for (int seed = 1;; ++seed) {
            engine::Random::Seed(seed);
            auto page = std::make_shared<app::AddonPage>(addonId, Stack());
            if (page->GetRewardAdType() != gate) continue;
            page->LoadAndSetAddonData();
            Stack().ShowLast(page);
            Rt().RunFor(1);
            return page;
        }
    }
    app::OpenModPage* OpenModPage() { return dynamic_cast<app::OpenModPage*>(Stack().Last().get()); }
    static bool IsUsable(app::OpenModPage& page) {
        return !page.ElementsContainer()->OpenAddonButtonDisabler()->ActiveSelf();
    }
    static bool ReloadShown(app::OpenModPage& page) {
        return page.ElementsContainer()->ReloadButton()->GetGameObject().ActiveSelf();
    }
    static bool MessageShowing() {
        const engine::NativeMessageBox* box = engine::NativeMessageBox::Current();
        return box && box->IsShowing();
    }
    static std::string Shown(app::OpenModPage& page) {
        return page.ElementsContainer()->ResultText()->GetGameObject().GetComponent<engine::Text>()->GetText();
    }
    // What the progress widgets show: the bar's fill (0..1), whether its track has the colour of a
    // bar in progress, and the percentage ("" when hidden).
    struct BarLook {
        float Fill;
        bool ProgressTrack;
        std::string Percents;
    };
    static BarLook BarOf(app::OpenModPage& page) {
        app::LoadingBar& bar = *page.ElementsContainer()->LoadingBar();
        engine::GameObject& percents = page.ElementsContainer()->PercentsText()->GetGameObject();
        return {bar.GetGameObject().Find("Fill")->GetComponent<engine::Image>()->FillAmount(),
                bar.GetGameObject().GetComponent<engine::Image>()->GetColor() == app::theme::Track,
                percents.ActiveSelf() ? percents.GetComponent<engine::Text>()->GetText() : ""};
    }
    // An open-mod page that downloads with `loader`, shown on the stack.
    std::shared_ptr<app::OpenModPage> OpenWith(std::shared_ptr<app::IFileLoader> loader) {
        auto page = std::make_shared<app::OpenModPage>(Stack());
        Stack().ShowLast(page);
        page->LoadAddon(std::move(loader));
        return page;
    }

    int addonId = 0;
};

// Half of the pages ask before a rewarded ad, half show an interstitial at once; with no ad ready
// the open-mod page opens either way -- after a yes only.
TEST_F(OpenModPageTests, TheDownloadGateIsDrawnPerPageAndEveryOutcomeLeadsToTheDownload) {
    engine::Random::Seed(3);
    int rewarded = 0;
    for (int i = 0; i < 400; ++i)
        rewarded += app::AddonPage(addonId, Stack()).GetRewardAdType() == app::RewardAdType::RewardAd;
    EXPECT_NEAR(rewarded, 200, 40);

    auto inter = OpenAddonPage(app::RewardAdType::InterAd);
    inter->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(1);
    ASSERT_NE(OpenModPage(), nullptr) << "no interstitial was ready: the download opens at once";
    Stack().HideLast();
    Stack().HideLast();
    Rt().RunFor(1);

    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        auto page = OpenAddonPage(app::RewardAdType::RewardAd);
        page->ElementsContainer()->RewardButton()->Press();
        Rt().RunFor(1);
        auto* box = dynamic_cast<app::DialogueBox*>(page->LocalPageStack().Last().get());
        ASSERT_NE(box, nullptr);
        (yes ? box->ElementsContainer()->YesButton() : box->ElementsContainer()->NoButton())->Press();
        Rt().RunFor(1);
        EXPECT_TRUE(page->LocalPageStack().IsEmpty());
        EXPECT_EQ(OpenModPage() != nullptr, yes);
        while (!Stack().IsEmpty()) Stack().HideLast();
        Rt().RunFor(1);
    }
}

// The download shows its progress and outcome; a failure offers a reload, which starts again at
// 0 and hides the reload; a success makes the open button usable, and a hand-off to the game asks
// for a review once the user is back.
TEST_F(OpenModPageTests, TheDownloadEndsInTheOpenButtonOrAReloadAndTheHandOffAsksForAReviewOnReturn) {
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(3);
    app::OpenModPage& page = *OpenModPage();
    EXPECT_FALSE(IsUsable(page));
    EXPECT_TRUE(ReloadShown(page)) << "the file is not packaged yet";
    EXPECT_THAT(page.ElementsContainer()->ResultText()->CurrentText(), testing::HasSubstr("could not be prepared"));
    ASSERT_NE(engine::NativeMessageBox::Current(), nullptr);
    EXPECT_THAT(engine::NativeMessageBox::Current()->Message(), testing::HasSubstr("missing from the app"));
    const BarLook failed = BarOf(page);
    EXPECT_EQ(failed.Fill, 0) << "a failed download's bar is empty, never full";
    EXPECT_FALSE(failed.ProgressTrack) << "and marked as failed";
    EXPECT_EQ(failed.Percents, "");

    assets.Write(FileKey, std::string(300000, 'x'));
    std::vector<float> progress;
    page.AddonLoader()->OnProgressUpdate().Subscribe([&](float value) { progress.push_back(value); });
    page.ElementsContainer()->ReloadButton()->Press();
    EXPECT_FALSE(ReloadShown(page));
    const BarLook again = BarOf(page);
    EXPECT_TRUE(again.ProgressTrack) << "a reload starts again with the look of progress";
    EXPECT_EQ(again.Percents, "0%");
    Rt().RunFor(3);
    EXPECT_TRUE(IsUsable(page));
    EXPECT_FALSE(ReloadShown(page));
    EXPECT_EQ(page.ElementsContainer()->PercentsText()->GetGameObject().GetComponent<engine::Text>()->GetText(),
              "100%");

    test::ScopedContentOpener opener;
    sdk::review::ScopedReviewServiceBehaviour review(
        {0.1, sdk::review::ReviewErrorCode::NoError, sdk::review::ReviewErrorCode::NoError});
    page.ElementsContainer()->OpenAddonButton()->Press();
    Rt().RunFor(0.5);
    EXPECT_THAT(opener->Paths(), testing::ElementsAre(page.AddonLoader()->PathToFile()));
    EXPECT_EQ(review.Requests(), 0) << "the review waits for the user to come back";
    app::EventExecutorOnAppFocus::OnAppFocusEvent.Invoke(false);
    app::EventExecutorOnAppFocus::OnAppFocusEvent.Invoke(true);
    app::EventExecutorOnAppFocus::OnAppFocusEvent.Invoke(true);
    Rt().RunFor(1);
    EXPECT_EQ(review.Requests(), 1) << "once, when the app has the focus again";
}

// Each way a download ends has its own words: on the page, and for a failure of the device or the
// app in a system message too. A cancelled or refused load (one already running) only offers the
// reload. Only a success leaves the bar full and its percentage at "100%".
TEST_F(OpenModPageTests, EachDownloadOutcomeShowsItsOwnText) {
    using app::LoadStatus;
    struct Case {
        LoadStatus status;
        const char* pageText;
        const char* message;  // null: no system message
    } cases[] = {
        {LoadStatus::Success, "The add-on is ready", nullptr},
        {LoadStatus::DiskIsFull, "could not be prepared", "There is no room left on the device"},
        {LoadStatus::NoAccess, "could not be prepared", "The app may not write its files"},
        {LoadStatus::InternalError, "could not be prepared", "This add-on is missing from the app"},
        {LoadStatus::ConnectionError, "could not be prepared", "The add-on could not be read"},
        {LoadStatus::UnknownError, "could not be prepared", "Something went wrong"},
        {LoadStatus::Cancel, "could not be prepared", nullptr},
        {LoadStatus::InProgress, "could not be prepared", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageText + std::string(" / ") + (c.message ? c.message : "no message"));
        auto page = OpenWith(std::make_shared<ScriptedLoader>(c.status));
        Rt().RunFor(1);
        EXPECT_THAT(Shown(*page), testing::HasSubstr(c.pageText));
        const bool success = c.status == LoadStatus::Success;
        EXPECT_EQ(IsUsable(*page), success);
        EXPECT_EQ(ReloadShown(*page), !success);
        // Only a success fills the bar; a failure halfway empties it and marks it.
        const BarLook bar = BarOf(*page);
        EXPECT_EQ(bar.Fill, success ? 1 : 0);
        EXPECT_EQ(bar.ProgressTrack, success);
        EXPECT_EQ(bar.Percents, success ? "100%" : "");
        if (c.message) {
            ASSERT_NE(engine::NativeMessageBox::Current(), nullptr);
            EXPECT_THAT(engine::NativeMessageBox::Current()->Message(), testing::HasSubstr(c.message));
        } else {
            EXPECT_FALSE(MessageShowing());
        }
        Stack().HideLast();
        Rt().RunFor(engine::NativeMessageBox::VisibleSeconds + 1);
    }
}

// Closing the page while it downloads leaves no trace: no question, no system message, nothing
// logged or reported, and no widget changed once it is gone -- also when the loader ends later
// anyway, with a failure. (A real copy ends in the first frame: the headless frame waits for
// background work, so only a scripted loader is still running when the page goes.)
TEST_F(OpenModPageTests, ClosingThePageMidDownloadShowsNothingAndTouchesNothing) {
    test::AnalyticsCapture recorded;
    auto loader = std::make_shared<ScriptedLoader>(app::LoadStatus::DiskIsFull, 2000);
    auto page = OpenWith(loader);
    Rt().RunFor(0.5);
    ASSERT_TRUE(page->IsDownloading() && loader->IsLoading());
    engine::Ref<engine::Text> percents =
        page->ElementsContainer()->PercentsText()->GetGameObject().GetComponent<engine::Text>();
    const std::string shownAtClose = percents->GetText();
    Stack().HideLast();
    ASSERT_TRUE(Rt().RunUntil([&] { return page->IsDisposed(); }, 1));
    EXPECT_FALSE(page->IsDownloading());
    Rt().RunFor(3);
    EXPECT_FALSE(loader->IsLoading()) << "the loader ended meanwhile";
    const engine::Text* shown = percents.Get();
    EXPECT_TRUE(!shown || shown->GetText() == shownAtClose);
    EXPECT_FALSE(MessageShowing());
    EXPECT_TRUE(page->LocalPageStack().IsEmpty());
    EXPECT_TRUE(Stack().IsEmpty());
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_TRUE(recorded->Records().empty());
}

// The hand-off's failures are announced, each with its own text, on the page and in a system
// message; the page stays usable.
TEST_F(OpenModPageTests, AFailedHandOffIsAnnouncedWithItsOwnTextAndThePageStays) {
    assets.Write(FileKey, "add-on");
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(2);
    app::OpenModPage& page = *OpenModPage();
    ASSERT_TRUE(IsUsable(page));
    const struct {
        ContentOpenStatus status;
        const char* message;
        const char* pageText;
    } cases[] = {
        // The opener itself found nothing for the type, after the desktop could not tell.
        {ContentOpenStatus::NoApplication, "The game is not installed", "No application on this computer opens"},
        {ContentOpenStatus::NotSupported, "This device cannot hand add-ons to the game",
         "This device cannot hand add-ons to the game"},
        {ContentOpenStatus::Failed, "The game did not take the add-on", "The game did not take the add-on"},
        {ContentOpenStatus::FileMissing, "The add-on's file is gone", "The add-on's file is gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test::ScopedContentOpener opener;
        opener->Script(c.status, "no");
        page.ElementsContainer()->OpenAddonButton()->Press();
        Rt().RunFor(0.5);
        EXPECT_THAT(engine::NativeMessageBox::Current()->Message(), testing::HasSubstr(c.message));
        EXPECT_THAT(Shown(page), testing::HasSubstr(c.pageText));
        EXPECT_THAT(Shown(page), testing::Not(testing::HasSubstr("Sent")));
        EXPECT_TRUE(IsUsable(page));
    }
}

// The page tells where the file went, as the desktop answers: nowhere when no application takes
// its type (and then nothing is started), the application by name once the opener has ended
// well, and nothing like success while the opener still runs or after it failed.
TEST_F(OpenModPageTests, TheHandOffReportsWhereTheFileWentOnlyOnceTheOpenerHasEnded) {
    assets.Write(FileKey, "add-on");
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(2);
    app::OpenModPage& page = *OpenModPage();
    ASSERT_TRUE(IsUsable(page));
    using engine::ContentHandlerStatus;
    const engine::ContentHandler game{ContentHandlerStatus::Found, "application/x-addon-catalog-addon",
                                      "org.example.Game.desktop", "Block Game"};
    const struct {
        const char* name;
        engine::ContentHandler handler;
        ContentOpenStatus opener;
        size_t handedOn;
        const char* pageText;
    } cases[] = {
        {"no application takes the type",
         {ContentHandlerStatus::None, "application/x-addon-catalog-addon", "", ""},
         ContentOpenStatus::Opened,
         0,
         "No application on this computer opens add-on files"},
        {"the game takes it", game, ContentOpenStatus::Opened, 1, "Sent to Block Game."},
        {"the desktop cannot tell", {}, ContentOpenStatus::Opened, 1, "Handed to the application this computer"},
        {"the game's opener fails", game, ContentOpenStatus::Failed, 1, "The game did not take the add-on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedContentOpener opener;
        opener->SetHandler(c.handler);
        opener->Script(c.opener, "no");
        page.ElementsContainer()->OpenAddonButton()->Press();
        Rt().RunFor(0.5);
        EXPECT_EQ(opener->Paths().size(), c.handedOn);
        EXPECT_THAT(Shown(page), testing::HasSubstr(c.pageText));
        EXPECT_THAT(opener->HandlerLanguages(), testing::ElementsAre("en")) << "names in the interface's language";
    }

    test::ScopedContentOpener opener;
    opener->SetHandler(game);
    opener->HoldHandOffs();
    page.ElementsContainer()->OpenAddonButton()->Press();
    Rt().RunFor(3);
    EXPECT_TRUE(page.IsHandingOff());
    EXPECT_THAT(Shown(page), testing::HasSubstr("Handing the add-on on"));
    page.ElementsContainer()->OpenAddonButton()->Press();
    Rt().RunFor(0.5);
    EXPECT_EQ(opener->Paths().size(), 1u) << "a second press while the opener runs hands nothing on again";
    opener->ReleaseHandOffs();
    Rt().RunFor(0.5);
    EXPECT_FALSE(page.IsHandingOff());
    EXPECT_THAT(Shown(page), testing::HasSubstr("Sent to Block Game."));
}

// The page says what it downloads: the add-on's name and its preview picture.
TEST_F(OpenModPageTests, ThePageNamesTheAddonAndShowsItsPreview) {
    assets.Write(FileKey, "add-on");
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(2);
    app::OpenModPage& page = *OpenModPage();
    const std::string name =
        page.ElementsContainer()->AddonNameText()->GetGameObject().GetComponent<engine::Text>()->GetText();
    EXPECT_EQ(name, "Add-on 1");
    EXPECT_NE(page.ElementsContainer()->PreviewImage()->Image()->GetSprite(), nullptr);
}

// The file's size shows before its download ends: rounded up to kilobytes, megabytes with a tenth.
TEST_F(OpenModPageTests, ThePageShowsTheSizeOfTheFile) {
    for (const auto& [bytes, shown] : std::vector<std::pair<size_t, std::string>>{{1, "1 KB"}, {2'345'678, "2.3 MB"}}) {
        SCOPED_TRACE(shown);
        assets.Write(FileKey, std::string(bytes, 'x'));
        auto addon = OpenAddonPage(app::RewardAdType::InterAd);
        addon->ElementsContainer()->RewardButton()->Press();
        Rt().RunFor(2);
        app::OpenModPage& page = *OpenModPage();
        engine::LocalizedTextBinding* size = page.ElementsContainer()->SizeText();
        ASSERT_NE(size, nullptr);
        EXPECT_TRUE(size->GetGameObject().ActiveSelf());
        EXPECT_EQ(size->GetGameObject().GetComponent<engine::Text>()->GetText(), shown);
        Stack().HideLast();
        Stack().HideLast();
        Rt().RunFor(2);
    }
}

// A question about leaving a running download has no subject once the download has ended.
TEST_F(OpenModPageTests, TheLeaveQuestionClosesWhenTheDownloadEnds) {
    assets.Write(FileKey, std::string(1 << 20, 'x'));
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    auto page = std::static_pointer_cast<app::OpenModPage>(Stack().Last());
    ASSERT_TRUE(page->AddonLoader() && page->AddonLoader()->IsLoading());
    page->ElementsContainer()->BackButton()->Press();
    ASSERT_FALSE(page->LocalPageStack().IsEmpty());
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->AddonLoader()->IsLoading(); }, 5));
    Rt().RunFor(1);
    EXPECT_TRUE(page->LocalPageStack().IsEmpty());
    EXPECT_EQ(Stack().Last(), page) << "the page stays: the user did not say yes";
    EXPECT_TRUE(IsUsable(*page));
}

// Leaving during the download asks first; after the download the page closes at once. (The
// copy runs on a thread of its own; until the next frame waits for it, it is still running.)
TEST_F(OpenModPageTests, LeavingDuringTheDownloadAsksFirstAndAfterItClosesAtOnce) {
    assets.Write(FileKey, std::string(1 << 20, 'x'));
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    auto page = std::static_pointer_cast<app::OpenModPage>(Stack().Last());
    ASSERT_TRUE(page->AddonLoader() && page->AddonLoader()->IsLoading());
    page->ElementsContainer()->BackButton()->Press();
    auto* box = dynamic_cast<app::DialogueBox*>(page->LocalPageStack().Last().get());
    ASSERT_NE(box, nullptr) << "still downloading: the page asks";
    EXPECT_EQ(Stack().Last(), page);
    box->ElementsContainer()->YesButton()->Press();
    Rt().RunFor(2);
    EXPECT_TRUE(page->IsDisposed());
    EXPECT_EQ(Stack().Last(), addon);
    EXPECT_THAT(log.Entries(engine::LogLevel::Exception), testing::IsEmpty());

    addon->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(2);
    auto done = std::static_pointer_cast<app::OpenModPage>(Stack().Last());
    ASSERT_FALSE(done->AddonLoader()->IsLoading());
    done->ElementsContainer()->BackButton()->Press();
    EXPECT_TRUE(done->LocalPageStack().IsEmpty()) << "finished: nothing to ask";
    Rt().RunFor(1);
    EXPECT_EQ(Stack().Last(), addon);
}

std::string SavedBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A file manager whose downloads folder is the test's, and which records what it is asked to
// show (from the worker the page asks on).
class RecordingFileManager final : public engine::IFileManager {
public:
    explicit RecordingFileManager(std::filesystem::path downloads) : _downloads(std::move(downloads)) {}
    std::filesystem::path DownloadsFolder() override { return _downloads; }
    engine::ShowItemResult ShowItem(const std::filesystem::path& path) override {
        std::lock_guard hold(_lock);
        _shown.push_back(path);
        return {engine::ShowItemStatus::Shown, {}};
    }
    std::vector<std::filesystem::path> Shown() {
        std::lock_guard hold(_lock);
        return _shown;
    }

private:
    std::filesystem::path _downloads;
    std::mutex _lock;
    std::vector<std::filesystem::path> _shown;
};

// No application takes the file: the page says so, and saving puts a new copy in the downloads
// folder each time (never over another), says where, shows that copy in the file manager and
// enters it into the history.
TEST_F(OpenModPageTests, WithoutAnApplicationTheFileCanBeSavedToDownloadsAndShown) {
    const std::string bytes("PK\x03\x04 add-on", 11);
    assets.Write(FileKey, bytes);
    test::TempDir home;
    const std::filesystem::path downloads = home.Path() / "Downloads";
    auto manager = std::make_shared<RecordingFileManager>(downloads);
    struct Restore {
        std::shared_ptr<engine::IFileManager> Previous;
        ~Restore() { engine::FileManager::SetManager(Previous); }
    } restore{engine::FileManager::SetManager(manager)};
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(2);
    app::OpenModPage& page = *OpenModPage();
    app::OpenModPageElementsContainer& container = *page.ElementsContainer();
    ASSERT_TRUE(container.SaveToDownloadsButton()->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(container.ShowInFolderButton()->GetGameObject().ActiveInHierarchy());

    test::ScopedContentOpener opener;
    opener->SetHandler({engine::ContentHandlerStatus::None, "application/x-addon-catalog-addon", "", ""});
    container.OpenAddonButton()->Press();
    Rt().RunFor(0.5);
    EXPECT_THAT(Shown(page), testing::HasSubstr("No application on this computer opens add-on files"));
    EXPECT_TRUE(opener->Paths().empty());

    container.SaveToDownloadsButton()->Press();
    Rt().RunFor(0.5);
    container.SaveToDownloadsButton()->Press();
    Rt().RunFor(0.5);
    const std::filesystem::path second = downloads / "pack (2).addon";
    EXPECT_EQ(SavedBytes(downloads / "pack.addon"), bytes);
    EXPECT_EQ(SavedBytes(second), bytes);
    EXPECT_THAT(Shown(page), testing::HasSubstr("Saved to " + second.string()));

    container.ShowInFolderButton()->Press();
    Rt().RunFor(0.5);
    EXPECT_THAT(manager->Shown(), testing::ElementsAre(second));

    const std::vector<app::SentAddonRecord> history = Await(app::SentAddonsFromDB().NewestOfEachAddon());
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].Kind, app::SentDestinationKind::Folder);
    EXPECT_EQ(history[0].Destination, second.string());
    EXPECT_EQ(history[0].FileSha256, app::Sha256Hex(bytes));
}

}  // namespace

/*
 * Checks the application's small services on a simulated runtime, and then the command line.
 * Actions posted to EventExecutorInUpdate wait until the next Step, which runs them on the main
 * thread as one batch; focus changes and delayed tasks also advance only when the runtime is
 * driven. The storage tests pin names and values that are kept between runs. The command line
 * tests compare the parser, the help text and the manual page with each other, so a new option has
 * to be added to each of them and to the tables here.
 */
#include <gmock/gmock.h>

#include <thread>

#include "base/BucketData.h"
#include "base/EventExecutorInUpdate.h"
#include "base/EventExecutorOnAppFocus.h"
#include "base/FolderToSave.h"
#include "base/OnboardingRequirementController.h"
#include "base/TaskExtensions.h"
#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "test/support/AnalyticsCapture.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "test/support/TempDir.h"

namespace {

using app::EventExecutorInUpdate;
using engine::GameObject;
using engine::LogLevel;
using test::RecordingAnalytics;

class AppServicesTests : public test::RuntimeFixture {
protected:
    // The posting function is static, but a live component has to be in the scene for Step to run
    // what was posted.
    AppServicesTests() { GameObject::Create("Executers").AddComponent<EventExecutorInUpdate>(); }
};

TEST_F(AppServicesTests, ActionsPostedFromAWorkerRunOnTheMainThreadInPostingOrder) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    // The worker is joined before the frame runs, so the five posts are complete by then. The
    // actions run later, on this thread, so the two vectors need no lock. `i` is captured by value
    // because the loop is over when the actions run.
    std::thread([&] {
        for (int i = 0; i < 5; ++i)
            EventExecutorInUpdate::ExecuteInUpdate([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    }).join();
    Rt().Step(1.0 / 60);
    EXPECT_THAT(order, testing::ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(threads, testing::Each(std::this_thread::get_id()));
}

TEST_F(AppServicesTests, AnActionPostedByAnActionRunsOneFrameLater) {
    std::vector<uint64_t> frames;
    // The inner action is posted while the batch is running. It goes into the next batch, so it
    // sees frame 2, and an action that keeps posting itself cannot hold up a frame forever.
    EventExecutorInUpdate::ExecuteInUpdate([&] {
        frames.push_back(Rt().FrameCount());
        EventExecutorInUpdate::ExecuteInUpdate([&] { frames.push_back(Rt().FrameCount()); });
    });
    Rt().Step(0);
    Rt().Step(0);
    EXPECT_THAT(frames, testing::ElementsAre(1u, 2u));
}

TEST_F(AppServicesTests, AFailingActionDropsTheRestOfItsBatchOnly) {
    std::vector<std::string> ran;
    EventExecutorInUpdate::ExecuteInUpdate([&] { ran.push_back("first"); });
    // The exception is logged rather than passed out of Step. It ends the current batch, so
    // "dropped" never runs, neither in this frame nor in the next, while actions posted afterwards
    // run normally.
    EventExecutorInUpdate::ExecuteInUpdate([] { throw std::runtime_error("action failed"); });
    EventExecutorInUpdate::ExecuteInUpdate([&] { ran.push_back("dropped"); });
    EventExecutorInUpdate::ExecuteInUpdate(nullptr);  // no target: skipped
    Rt().Step(0);
    EventExecutorInUpdate::ExecuteInUpdate([&] { ran.push_back("next batch"); });
    Rt().Step(0);
    EXPECT_THAT(ran, testing::ElementsAre("first", "next batch"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "action failed"));
}

TEST_F(AppServicesTests, LeavingTheAppAndReturningRaisesFalseThenTrue) {
    GameObject::Create("Focus").AddComponent<app::EventExecutorOnAppFocus>();
    std::vector<bool> seen;
    auto handle = app::EventExecutorOnAppFocus::OnAppFocusEvent.Subscribe([&](bool f) { seen.push_back(f); });
    // The change is only queued; the following Step delivers it. With a Step after each change the
    // listener gets two separate calls.
    Rt().QueueFocusChange(false);
    Rt().Step(0);
    Rt().QueueFocusChange(true);
    Rt().Step(0);
    // The event is static and outlives the test, while the listener refers to the local `seen`.
    // Left subscribed, it would write to a vector that no longer exists.
    app::EventExecutorOnAppFocus::OnAppFocusEvent.Unsubscribe(handle);
    EXPECT_THAT(seen, testing::ElementsAre(false, true));
}

// Only the pointer is kept while the coroutine is suspended, so the message has to outlive the
// delay; a string literal does.
engine::Task<> FailLater(double ms, const char* message) {
    co_await engine::Delay(ms);
    throw std::runtime_error(message);
}

// The delay is a thousand seconds, so within the test only the token can end this task.
engine::Task<> CancelLater(engine::CancellationToken token) { co_await engine::Delay(1e6, token); }

TEST_F(AppServicesTests, DontIgnoreExceptionLogsAndReportsFailuresButNotCancellation) {
    engine::CancellationTokenSource source;
    app::TaskExtensions::DontIgnoreException(FailLater(100, "watched failure"));
    app::TaskExtensions::DontIgnoreException(CancelLater(source.Token()));
    app::TaskExtensions::DontIgnoreException(engine::CompletedTask());
    // Cancelled after it has been handed to the watcher, so the cancellation reaches a task that
    // is already being watched and still pending.
    source.Cancel();
    Rt().RunFor(1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "watched failure"));
    // One entry for three tasks: neither the cancelled nor the completed one is logged, and the
    // failed one is not logged a second time as unobserved.
    EXPECT_EQ(log.Entries(LogLevel::Exception).size(), 1u) << "the watcher observes the failure itself";
    EXPECT_FALSE(log.Contains(LogLevel::Exception, "Unobserved task failure"));
    auto records = analytics->Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Kind, RecordingAnalytics::RecordKind::UnhandledException);
    EXPECT_THAT(records[0].Parameters,
                testing::Contains(std::pair<std::string, std::string>("message", "watched failure")));
}

TEST(StorageLocations, KeysAndFoldersAreFixed) {
    EXPECT_EQ(app::BucketData::ObjectsListFileKey, "v2/objectsList.db");
    test::TempDir data;
    // The data folder is a global setting. The old one is put back at the end so that later tests
    // in the same process do not use the temporary folder; the checks in between are EXPECTs,
    // which do not leave the test early.
    auto previous = engine::Paths::SetDataFolder(data.Path());
    EXPECT_EQ(app::FolderToSave::FolderPath(), (data.Path() / "FillData").string());
    engine::Paths::SetDataFolder(previous);
}

TEST(StorageLocations, OnboardingIsRequiredUntilSetNotNeed) {
    test::ScopedPreferenceStore store;
    EXPECT_TRUE(app::OnboardingRequirementController::IsRequierement());
    app::OnboardingRequirementController::SetNotNeed();
    EXPECT_FALSE(app::OnboardingRequirementController::IsRequierement());
    // The default of 7 tells a stored 0 from a missing key: had SetNotNeed stored nothing under
    // this name, 7 would come back.
    EXPECT_EQ(engine::Preferences::GetInt("IsNeedOnboarding", 7), 0);
}

}  // namespace

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"

namespace {

// The arguments are passed without a program name. The values differ from each other, so one that
// ended up in the wrong field would be noticed.
TEST(CommandLineTests, ParsesEveryOption) {
    auto line = app::CommandLine::Parse({"--assets", "a", "--data", "d", "--locale", "ru", "--headless", "--script",
                                         "tour.txt", "--seconds", "2.5", "--screenshot", "out.png", "--seed", "7",
                                         "--pixel-scale", "2", "--screen-height", "2400"});
    EXPECT_EQ(line.AssetsFolder, "a");
    EXPECT_EQ(line.DataFolder, "d");
    EXPECT_EQ(line.Locale, "ru");
    EXPECT_TRUE(line.Headless);
    EXPECT_EQ(line.Script, "tour.txt");
    EXPECT_EQ(line.Seconds, 2.5);
    EXPECT_EQ(line.Seed, 7u);
    EXPECT_EQ(line.Screenshot, "out.png");
    EXPECT_EQ(line.PixelScale, 2);
    EXPECT_EQ(line.ScreenHeight, 2400);
    EXPECT_EQ(app::CommandLine::Parse({"--screen-width", "3413"}).ScreenWidth, 3413);
}

// --help, the manual page and the version agree: every option the parser takes is explained in
// both, both give the four exit codes, and the manual page names the version --version prints.
TEST(CommandLineTests, TheHelpAndTheManualPageDescribeEveryOptionAndTheVersion) {
    // Without the file the searches below would all fail for the same reason, so the test stops
    // here and prints the path.
    std::ifstream file(CONFIGURED_MANUAL_PAGE);
    ASSERT_TRUE(file) << CONFIGURED_MANUAL_PAGE;
    std::stringstream read;
    read << file.rdbuf();
    std::string manual = read.str();
    // Manual page source writes a literal hyphen as "\-", so "--seed" may appear there as
    // "\-\-seed". Undoing that lets the options be searched for as they are typed. Each
    // replacement removes a backslash, so the loop ends without moving `at` on itself.
    for (size_t at = 0; (at = manual.find("\\-", at)) != std::string::npos;) manual.replace(at, 2, "-");
    const std::string help = app::CommandLine::HelpText();
    struct OptionCase {
        std::vector<std::string> args;
        // Tells whether the parsed result shows the option's effect. A plain function pointer is
        // enough because the lambdas capture nothing.
        bool (*parsed)(const app::CommandLine&);
    };
    const OptionCase options[] = {
        {{"--assets", "a"}, [](const app::CommandLine& l) { return l.AssetsFolder.has_value(); }},
        {{"--data", "d"}, [](const app::CommandLine& l) { return l.DataFolder.has_value(); }},
        {{"--locale", "ru"}, [](const app::CommandLine& l) { return l.Locale.has_value(); }},
        {{"--headless"}, [](const app::CommandLine& l) { return l.Headless; }},
        {{"--script", "t"}, [](const app::CommandLine& l) { return l.Script.has_value(); }},
        {{"--seconds", "1"}, [](const app::CommandLine& l) { return l.Seconds.has_value(); }},
        {{"--screenshot", "s.png"}, [](const app::CommandLine& l) { return l.Screenshot.has_value(); }},
        {{"--seed", "1"}, [](const app::CommandLine& l) { return l.Seed.has_value(); }},
        {{"--ads", "none"}, [](const app::CommandLine& l) { return l.Ads == sdk::ads::AdsMode::None; }},
        {{"--pixel-scale", "2"}, [](const app::CommandLine& l) { return l.PixelScale == 2; }},
        {{"--catalog-url", "https://example.org/catalog/"},
         [](const app::CommandLine& l) { return l.CatalogUrl.has_value(); }},
        {{"--catalog-key", "k.pub"}, [](const app::CommandLine& l) { return l.CatalogKey.has_value(); }},
        {{"--screen-height", "2400"}, [](const app::CommandLine& l) { return l.ScreenHeight.has_value(); }},
        {{"--screen-width", "3413"}, [](const app::CommandLine& l) { return l.ScreenWidth.has_value(); }},
        {{"--help"}, [](const app::CommandLine& l) { return l.Help; }},
        {{"-h"}, [](const app::CommandLine& l) { return l.Help; }},
        {{"--version"}, [](const app::CommandLine& l) { return l.Version; }},
    };
    for (const OptionCase& c : options) {
        const std::string& option = c.args[0];
        SCOPED_TRACE(option);
        EXPECT_TRUE(c.parsed(app::CommandLine::Parse(c.args)));
        // In the help, an option's line goes on with what it does.
        size_t line = std::string::npos;
        // An option may stand first on its line, alone or followed by a comma, or second after a
        // comma. The delimiters keep one option from matching inside a longer one. npos is the
        // largest size_t, so the minimum is the earliest match if there is one.
        for (const std::string& start : {"  " + option + " ", "  " + option + ",", ", " + option + " "})
            line = std::min(line, help.find(start));
        ASSERT_NE(line, std::string::npos) << help;
        const std::string rest = help.substr(line, help.find('\n', line) - line);
        // The text from the match to the end of the line has to be longer than 35 characters. The
        // bare "  --seed " has 9, so an option that is listed without an explanation fails.
        EXPECT_GT(rest.size(), 25 + 10u) << "no explanation: " << rest;
        EXPECT_NE(manual.find(option), std::string::npos) << "not in the manual page";
    }
    for (const char* code : {"0", "1", "2", "3"}) {
        SCOPED_TRACE(code);
        // The help starts a line with the indented code, and the manual page sets it in bold with
        // a ".B" request. Searching for the digit alone would also match other numbers.
        EXPECT_NE(help.find(std::string("\n  ") + code + "  "), std::string::npos);
        EXPECT_NE(manual.find(std::string(".B ") + code + "\n"), std::string::npos);
    }
    EXPECT_NE(help.find("in use by another run"), std::string::npos);
    EXPECT_NE(manual.find("in use by another run"), std::string::npos);
    for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        EXPECT_NE(help.find(folder), std::string::npos) << folder;
        EXPECT_NE(manual.find(folder), std::string::npos) << folder;
    }

    const std::string version = app::CommandLine::VersionText();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Together with the next check it guarantees at least 15 characters, so the subtraction below
    // cannot wrap round.
    ASSERT_EQ(version.rfind("addon-catalog ", 0), 0u) << version;
    ASSERT_EQ(version.back(), '\n');
    // The prefix has 14 characters and the newline is one more: "addon-catalog 1.2\n" has 18, so
    // three are taken from position 14, giving "1.2".
    const std::string number = version.substr(14, version.size() - 15);
    EXPECT_FALSE(number.empty());
    EXPECT_NE(manual.find("\"addon-catalog " + number + "\""), std::string::npos) << "the manual page's version";
}

// Covers a missing value, values that are malformed or out of range, an unknown option and two
// options that exclude each other. "--windowed" must be unknown although "--window" exists, so
// options are not matched by their beginning.
TEST(CommandLineTests, RejectsBadArgumentsWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--data"}, "option --data needs a value"},
        {{"--seconds", "soon"}, "--seconds needs a non-negative number"},
        {{"--seconds", "-1"}, "--seconds needs a non-negative number"},
        {{"--windowed"}, "unknown option '--windowed'"},
        {{"--window", "--headless"}, "--window and --headless exclude each other"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0"},
        {{"--pixel-scale", "8"}, "--pixel-scale needs a number from 0.25 to 4"},
        {{"--screen-height", "1000"}, "--screen-height needs a number from 1920 to 7680"},
        {{"--screen-width", "1000"}, "--screen-width needs a number from 1080 to 7680"},
    };
    for (const auto& c : cases) {
        try {
            app::CommandLine::Parse(c.args);
            // Reached only when Parse returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const engine::ArgumentException& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
        }
    }
}

}  // namespace

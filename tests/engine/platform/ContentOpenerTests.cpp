#include "engine/platform/ContentOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test/engine/platform/FakeDesktopOpener.h"
#include "test/support/ScriptedContentOpener.h"
#include "test/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto ShortWait = 200ms;

struct ExitCase {
    const char* then;  // what the fake opener does after recording its call
    ContentOpenStatus expected;
    const char* message;  // a part of the result's message
};

const std::vector<ExitCase> ExitCases = {
    {"exit 0", ContentOpenStatus::Opened, ""},
    {"exit 1", ContentOpenStatus::Failed, "xdg-open exited with 1 while opening"},
    {"exit 2", ContentOpenStatus::FileMissing, "xdg-open found no file at"},
    {"exit 3", ContentOpenStatus::NoApplication, "(xdg-open exited with 3)"},
    {"exit 4", ContentOpenStatus::NoApplication, "(xdg-open exited with 4)"},
    {"exit 9", ContentOpenStatus::Failed, "xdg-open exited with 9"},
    {"kill -TERM $$", ContentOpenStatus::Failed, "was killed by signal 15"},
};

TEST(DesktopContentOpenerTest, TheOpenersExitTellsTheOutcome) {
    test::TempDir files;
    const fs::path addon = files.Write("pack.addon", "add-on");
    for (const auto& c : ExitCases) {
        SCOPED_TRACE(c.then);
        test::FakeDesktopOpener desktop(c.then);
        const ContentOpenResult result = DesktopContentOpener(ShortWait).Open(addon);
        EXPECT_EQ(ToString(result.Status), ToString(c.expected));
        EXPECT_NE(result.Message.find(c.message), std::string::npos) << result.Message;
        const auto call = desktop.WaitForCall(0ms);
        ASSERT_TRUE(call);
        EXPECT_EQ(call->Arguments, std::vector<std::string>{addon.string()});
        EXPECT_TRUE(test::FakeDesktopOpener::IsReaped(call->Pid, 0ms)) << "no zombie is left";
    }
}

TEST(DesktopContentOpenerTest, ThePathIsOneAbsoluteArgumentWhateverItHolds) {
    test::TempDir files;
    const std::string name = "-a b $(touch injected);'q'\"|`id`.world";
    files.Write(name, "world");
    test::FakeDesktopOpener desktop("exit 0");

    const fs::path previous = fs::current_path();
    fs::current_path(files.Path());
    const ContentOpenResult result = DesktopContentOpener(ShortWait).Open(name);
    fs::current_path(previous);

    EXPECT_TRUE(result.IsOpened()) << result.Message;
    const auto call = desktop.WaitForCall(0ms);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->Arguments, std::vector<std::string>{(files.Path() / name).string()});
    EXPECT_FALSE(fs::exists(files.Path() / "injected"));
}

TEST(DesktopContentOpenerTest, AMissingFileOrAFolderIsRefusedWithoutStartingTheOpener) {
    test::TempDir files;
    test::FakeDesktopOpener desktop("exit 0");
    for (const fs::path& path : {fs::path(), files.Path() / "gone.addon", files.Path()}) {
        const ContentOpenResult result = DesktopContentOpener(ShortWait).Open(path);
        EXPECT_EQ(result.Status, ContentOpenStatus::FileMissing) << path;
    }
    EXPECT_FALSE(desktop.WasCalled());
}

TEST(DesktopContentOpenerTest, WithoutADesktopOpenerTheHandOffIsNotSupported) {
    test::TempDir files;
    const fs::path addon = files.Write("pack.addon", "add-on");
    test::FakeDesktopOpener desktop(test::FakeDesktopOpener::Presence::Absent);

    const ContentOpenResult result = DesktopContentOpener(ShortWait).Open(addon);
    EXPECT_EQ(result.Status, ContentOpenStatus::NotSupported);
    EXPECT_EQ(result.Message, "xdg-open is not installed");
}

TEST(DesktopContentOpenerTest, AnOpenerStillRunningAfterTheWaitHasOpenedTheFileAndIsReapedLater) {
    test::TempDir files;
    const fs::path addon = files.Write("pack.addon", "add-on");
    test::FakeDesktopOpener desktop("exec sleep 30");

    const auto start = std::chrono::steady_clock::now();
    const ContentOpenResult result = DesktopContentOpener(ShortWait).Open(addon);
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_TRUE(result.IsOpened()) << result.Message;
    EXPECT_GE(waited, ShortWait);
    EXPECT_LT(waited, ShortWait + 2s);
    const auto call = desktop.WaitForCall(0ms);
    ASSERT_TRUE(call);
    ::kill(call->Pid, SIGKILL);
    EXPECT_TRUE(test::FakeDesktopOpener::IsReaped(call->Pid));
}

TEST(ContentOpenerTest, WithoutAnInstalledOpenerTheHandOffIsNotSupported) {
    ContentOpener::SetOpener(nullptr);
    EXPECT_EQ(ContentOpener::Open("/any/file").Status, ContentOpenStatus::NotSupported);
}

TEST(ContentOpenerTest, TheScriptedOpenerAnswersInOrderAndRecordsThePaths) {
    test::ScopedContentOpener opener;
    opener->Script(ContentOpenStatus::NoApplication);
    opener->Script(ContentOpenStatus::Failed, "broken");

    EXPECT_EQ(ContentOpener::Open("/data/a.addon").Status, ContentOpenStatus::NoApplication);
    const ContentOpenResult failed = ContentOpener::Open("/data/b.addon");
    EXPECT_EQ(failed.Status, ContentOpenStatus::Failed);
    EXPECT_EQ(failed.Message, "broken");
    EXPECT_TRUE(ContentOpener::Open("/data/c.addon").IsOpened()) << "an exhausted script opens";
    EXPECT_EQ(opener->Paths(), (std::vector<fs::path>{"/data/a.addon", "/data/b.addon", "/data/c.addon"}));
}

}  // namespace
}  // namespace engine

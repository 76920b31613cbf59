/*
 * Checks how a file is handed to the desktop's opener program and how the way that program ends
 * becomes a status and a message. The desktop tests put a scripted opener on PATH, run the real
 * opener class against it, and then read back the process id and arguments the script recorded.
 * Open gives the final result in one call, while Begin returns a hand-off that is polled until the
 * process has ended. The last two tests cover the static front, which passes calls to whichever
 * opener is installed. PATH, other environment variables and the installed opener are
 * process-wide, so these tests cannot run side by side in one process.
 */
#include "engine/platform/ContentOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "test/engine/platform/FakeDesktopOpener.h"
#include "test/support/ScriptedContentOpener.h"
#include "test/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct ExitCase {
    const char* then;  // what the fake opener does after recording its call
    ContentOpenStatus expected;
    const char* message;  // a part of the result's message
};

// In the last row $$ is the script's own process id, so the script dies by SIGTERM (15) instead of
// exiting with a code. The empty message in the first row is found in any text and so checks
// nothing.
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
        // A new fake for each case: it puts its folder on PATH and restores the old value at the
        // end of the round.
        test::FakeDesktopOpener desktop(c.then);
        const ContentOpenResult result = DesktopContentOpener().Open(addon);
        EXPECT_EQ(ToString(result.Status), ToString(c.expected));
        EXPECT_NE(result.Message.find(c.message), std::string::npos) << result.Message;
        // Without a desktop entry of that id, the id itself names the application.
        EXPECT_EQ(result.Application, result.IsOpened() ? "game" : "");
        // No waiting is needed, since Open returns only after the opener has ended; the call must
        // be on record already.
        const auto call = desktop.WaitForCall(0ms);
        ASSERT_TRUE(call);
        EXPECT_EQ(call->Arguments, std::vector<std::string>{addon.string()});
        EXPECT_TRUE(test::FakeDesktopOpener::IsReaped(call->Pid, 0ms)) << "no zombie is left";
    }
}

TEST(DesktopContentOpenerTest, ThePathIsOneAbsoluteArgumentWhateverItHolds) {
    test::TempDir files;
    // The name starts with a dash, which could be read as an option, and holds spaces, quotes, a
    // pipe, a command substitution and backticks, which a shell would act on.
    const std::string name = "-a b $(touch injected);'q'\"|`id`.world";
    files.Write(name, "world");
    test::FakeDesktopOpener desktop("exit 0");

    // The name is passed as a relative path, so the working folder must be the one that holds the
    // file. It is put back before the checks.
    const fs::path previous = fs::current_path();
    fs::current_path(files.Path());
    const ContentOpenResult result = DesktopContentOpener().Open(name);
    fs::current_path(previous);

    EXPECT_TRUE(result.IsOpened()) << result.Message;
    const auto call = desktop.WaitForCall(0ms);
    ASSERT_TRUE(call);
    // The script records one argument a line, so a name split at its spaces would give several
    // entries here.
    EXPECT_EQ(call->Arguments, std::vector<std::string>{(files.Path() / name).string()});
    // Had a shell run the touch command, its file would be in this folder, which was the working
    // folder at the time.
    EXPECT_FALSE(fs::exists(files.Path() / "injected"));
}

TEST(DesktopContentOpenerTest, AMissingFileOrAFolderIsRefusedWithoutStartingTheOpener) {
    test::TempDir files;
    test::FakeDesktopOpener desktop("exit 0");
    // An empty path, a path with no file behind it, and an existing folder all give FileMissing.
    for (const fs::path& path : {fs::path(), files.Path() / "gone.addon", files.Path()}) {
        const ContentOpenResult result = DesktopContentOpener().Open(path);
        EXPECT_EQ(result.Status, ContentOpenStatus::FileMissing) << path;
    }
    EXPECT_FALSE(desktop.WasCalled());
}

TEST(DesktopContentOpenerTest, WithoutADesktopOpenerTheHandOffIsNotSupported) {
    test::TempDir files;
    const fs::path addon = files.Write("pack.addon", "add-on");
    // PATH now holds nothing but an empty folder, so even an opener installed on the machine is
    // not found.
    test::FakeDesktopOpener desktop(test::FakeDesktopOpener::Presence::Absent);

    const ContentOpenResult result = DesktopContentOpener().Open(addon);
    EXPECT_EQ(result.Status, ContentOpenStatus::NotSupported);
    EXPECT_EQ(result.Message, "xdg-open is not installed");
}

TEST(DesktopContentOpenerTest, WhenNoApplicationTakesTheTypeNothingIsStarted) {
    test::TempDir files;
    const fs::path addon = files.Write("pack.addon", "add-on");
    // The empty second argument makes the fake xdg-mime answer with a blank line: the type is
    // known but no application is set for it.
    test::FakeDesktopOpener desktop("exit 0", "");

    DesktopContentOpener opener;
    const ContentHandler handler = opener.FindHandler(addon, "en");
    EXPECT_EQ(handler.Status, ContentHandlerStatus::None);
    EXPECT_EQ(handler.MimeType, "application/x-addon-catalog-addon");
    const ContentOpenResult result = opener.Open(addon);
    EXPECT_EQ(result.Status, ContentOpenStatus::NoApplication) << result.Message;
    // The opener would have exited with 0 here, so starting it would have been reported as a
    // success.
    EXPECT_FALSE(desktop.WasCalled()) << "the opener would only guess";
}

TEST(DesktopContentOpenerTest, TheHandlerIsNamedByItsDesktopEntryInTheLanguageAsked) {
    test::TempDir files;
    const fs::path addon = files.Write("pack.addon", "add-on");
    // The id used below, org.example-Game.desktop, is this file's path under applications with the
    // slash turned into a dash.
    files.Write("data/applications/org.example/Game.desktop",
                "[Desktop Entry]\nType=Application\nName=Block Game\nName[fr]=Jeu de blocs\n"
                "Name[pt_BR]=Jogo de blocos\n[Desktop Action New]\nName[de]=Neues Fenster\n");
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may not survive the setenv that follows.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", (files.Path() / "data").c_str(), 1);
    test::FakeDesktopOpener desktop("exit 0", "org.example-Game.desktop");
    // "pt_BR.UTF-8" matches Name[pt_BR] once its encoding is dropped, but plain "pt" does not.
    // German stands only in the action's section, which does not name the application, so "de"
    // gets the default name.
    struct {
        const char* language;
        const char* name;
    } cases[] = {{"fr", "Jeu de blocs"},
                 {"pt_BR.UTF-8", "Jogo de blocos"},
                 {"pt", "Block Game"},
                 {"de", "Block Game"},
                 {"", "Block Game"}};
    for (const auto& c : cases) {
        const ContentHandler handler = DesktopContentOpener().FindHandler(addon, c.language);
        EXPECT_EQ(handler.Status, ContentHandlerStatus::Found) << c.language;
        EXPECT_EQ(handler.DesktopId, "org.example-Game.desktop");
        EXPECT_EQ(handler.Name, c.name) << c.language;
    }
    // Unset and empty are different states, so a variable that was not set before is removed
    // again.
    if (previous)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(DesktopContentOpenerTest, AHandOffIsNotDoneWhileItsOpenerRunsAndEndsAsTheOpenerEnds) {
    test::TempDir files;
    const fs::path addon = files.Write("pack.addon", "add-on");
    // With exec, sleep takes over the script's process, so the recorded id is that of the sleeping
    // program and the signal below hits it directly.
    test::FakeDesktopOpener desktop("exec sleep 30");

    std::unique_ptr<IContentHandOff> handOff = DesktopContentOpener().Begin(addon);
    // The call record proves that the script is running, so the empty poll below is not merely an
    // early one.
    const auto call = desktop.WaitForCall();
    ASSERT_TRUE(call);
    EXPECT_FALSE(handOff->Poll()) << "a running opener has not handed anything on yet";
    ::kill(call->Pid, SIGKILL);
    std::optional<ContentOpenResult> result;
    // Polls for about five seconds at least (2500 times 2 ms), because the end of a killed process
    // is not seen at once.
    for (int i = 0; i < 2500 && !result; ++i) {
        std::this_thread::sleep_for(2ms);
        result = handOff->Poll();
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status, ContentOpenStatus::Failed);
    EXPECT_NE(result->Message.find("killed by signal 9"), std::string::npos) << result->Message;
    EXPECT_TRUE(test::FakeDesktopOpener::IsReaped(call->Pid, 0ms));
}

TEST(DesktopContentOpenerTest, AHandOffGivenUpWhileItsOpenerRunsIsReapedLater) {
    test::TempDir files;
    const fs::path addon = files.Write("pack.addon", "add-on");
    test::FakeDesktopOpener desktop("exec sleep 30");

    // Drops the hand-off at once, without a single poll; the opener keeps running for the moment.
    DesktopContentOpener().Begin(addon).reset();
    const auto call = desktop.WaitForCall();
    ASSERT_TRUE(call);
    ::kill(call->Pid, SIGKILL);
    // Nobody holds the hand-off any more, yet the ended process must vanish from the process table
    // within the default wait.
    EXPECT_TRUE(test::FakeDesktopOpener::IsReaped(call->Pid));
}

TEST(ContentOpenerTest, WithoutAnInstalledOpenerTheHandOffIsNotSupported) {
    // Clears the process-wide opener; the path below need not exist.
    ContentOpener::SetOpener(nullptr);
    EXPECT_EQ(ContentOpener::Open("/any/file").Status, ContentOpenStatus::NotSupported);
}

TEST(ContentOpenerTest, TheScriptedOpenerAnswersInOrderAndRecordsThePaths) {
    // Takes the place of the installed opener for this test, so the made-up paths never reach a
    // real desktop.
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

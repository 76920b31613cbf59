/*
 * Tests the route from UrlOpener::Open to the installed opener: the URL is screened first, an
 * accepted one is handed on, and the opener's answer goes back to the caller. The UrlOpenerTest
 * cases use a recording opener or none at all; the DesktopUrlOpenerTest cases put a
 * DesktopUrlOpener into UrlOpener::Slot() and fake the desktop program it starts. Fakes and log
 * captures have to be in place before Open is called.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "test/engine/platform/FakeDesktopOpener.h"
#include "test/support/LogCapture.h"
#include "test/support/RecordingUrlOpener.h"

namespace engine {
namespace {

using Desktop = ScopedService<IUrlOpener, DesktopUrlOpener>;

// Schemes match in any letter case, and a space inside the URL is accepted, while RefusedUrls has
// one in front of the scheme that is not.
const std::vector<std::string> AllowedUrls = {
    "http://example.org",        "https://example.org/privacy?lang=en#top",
    "HTTPS://EXAMPLE.ORG",       "Http://localhost:8080/",
    "mailto:makers@example.org", "mailto:makers@example.org?subject=Hello there",
};

// The last entry needs its explicit length: 20 characters, the NUL and "hidden" make 27. Built
// from the literal alone, the string would end at the NUL and become an acceptable URL.
const std::vector<std::string> RefusedUrls = {
    "",
    "file:///etc/passwd",
    "javascript:alert(1)",
    "relative/page.html",
    "/absolute/page.html",
    "ftp://example.org/file",
    "http://",
    "https:///no-host",
    "https://?query",
    "mailto:",
    " https://example.org",
    "-https://example.org",
    "https://example.org/\nsecond line",
    "https://exa\tmple.org",
    "https://example.org/\x7f",
    std::string("https://example.org/\0hidden", 27),
};

TEST(UrlOpenerTest, OnlyWebAndMailUrlsWithoutControlCharactersAreAllowed) {
    for (const auto& url : AllowedUrls) EXPECT_TRUE(UrlOpener::IsAllowed(url)) << url;
    for (const auto& url : RefusedUrls) EXPECT_FALSE(UrlOpener::IsAllowed(url)) << url;
}

TEST(UrlOpenerTest, AllowedUrlsReachTheOpenerAndRefusedOnesAreLoggedInstead) {
    test::LogCapture log;
    test::ScopedUrlOpener opener;
    for (const auto& url : AllowedUrls) EXPECT_TRUE(UrlOpener::Open(url)) << url;
    for (const auto& url : RefusedUrls) EXPECT_FALSE(UrlOpener::Open(url)) << url;

    // Equality of the whole list proves three things at once: order is kept, the text arrives
    // unchanged, and no refused URL slipped through.
    EXPECT_EQ(opener->Urls(), AllowedUrls);
    // One warning for each refused URL, the empty one included; a second warning for the same URL
    // would fail here too.
    EXPECT_EQ(log.Entries(LogLevel::Warning).size(), RefusedUrls.size());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "URL refused, only http, https and mailto URLs are opened: \"file:///etc/passwd\""));
}

TEST(UrlOpenerTest, TheOpenersAnswerIsTheCallersAnswer) {
    test::ScopedUrlOpener opener;
    opener->SetResult(false);
    EXPECT_FALSE(UrlOpener::Open("https://example.org"));
    // The single recorded URL shows that the false came from the opener and not from the screening
    // before it.
    EXPECT_EQ(opener->Urls().size(), 1u);
}

TEST(UrlOpenerTest, WithoutAnInstalledOpenerNothingIsOpened) {
    test::LogCapture log;
    // Present only to catch a fallback: with no opener installed, Open must not start the desktop
    // program by itself.
    test::FakeDesktopOpener desktop("exit 0");
    UrlOpener::SetOpener(nullptr);
    EXPECT_FALSE(UrlOpener::Open("https://example.org"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no URL opener is installed: https://example.org"));
    EXPECT_FALSE(desktop.WasCalled());
}

TEST(DesktopUrlOpenerTest, StartsTheDesktopOpenerWithTheUrlAsItsOnlyArgumentAndReapsIt) {
    // Shell syntax in the URL stays text: no shell sees it.
    const std::string url = "https://example.org/a b?x=1&y=$(touch injected);'q'\"|ls`id`";
    test::FakeDesktopOpener desktop("exit 0");
    Desktop installed(UrlOpener::Slot(), std::make_shared<DesktopUrlOpener>());

    EXPECT_TRUE(UrlOpener::Open(url));
    const auto call = desktop.WaitForCall();
    ASSERT_TRUE(call);
    // Comparing the whole argument list also shows that the space in the URL did not split it in
    // two.
    EXPECT_EQ(call->Arguments, std::vector<std::string>{url});
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_TRUE(test::FakeDesktopOpener::IsReaped(call->Pid));
}

TEST(DesktopUrlOpenerTest, ReturnsAtOnceWhileTheOpenerKeepsRunning) {
    // With exec, sleep takes over the shell's process, so the kill below leaves no sleeping child
    // behind.
    test::FakeDesktopOpener desktop("exec sleep 30");
    Desktop installed(UrlOpener::Slot(), std::make_shared<DesktopUrlOpener>());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(UrlOpener::Open("https://example.org"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    const auto call = desktop.WaitForCall();
    ASSERT_TRUE(call);
    ::kill(call->Pid, SIGKILL);
    EXPECT_TRUE(test::FakeDesktopOpener::IsReaped(call->Pid));
}

TEST(DesktopUrlOpenerTest, AnOpenerThatFindsNothingForTheUrlIsToldAfterwards) {
    // xdg-open's answer when no program on the desktop takes the URL: exit status 3.
    test::LogCapture log;
    test::FakeDesktopOpener desktop("exit 3");
    Desktop installed(UrlOpener::Slot(), std::make_shared<DesktopUrlOpener>());
    std::mutex mutex;
    std::condition_variable told;
    std::vector<std::string> notOpened;
    // The callback may run on another thread, hence the mutex. The subscription is declared after
    // everything the lambda captures, so it is destroyed before them.
    Subscription listening = UrlOpener::OnNotOpened().Listen([&](const std::string& url) {
        std::lock_guard lock(mutex);
        notOpened.push_back(url);
        told.notify_all();
    });

    // True only means that the program was started; its exit status comes later, through
    // OnNotOpened.
    EXPECT_TRUE(UrlOpener::Open("https://example.org/rate"));
    std::unique_lock lock(mutex);
    // The predicate covers a callback that ran before this wait began, whose notification would
    // otherwise be lost.
    ASSERT_TRUE(told.wait_for(lock, std::chrono::seconds(30), [&] { return !notOpened.empty(); }));
    EXPECT_EQ(notOpened, std::vector<std::string>{"https://example.org/rate"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "xdg-open exited with 3: https://example.org/rate"));
}

TEST(DesktopUrlOpenerTest, AMissingDesktopOpenerIsAWarningAndFalse) {
    test::LogCapture log;
    test::FakeDesktopOpener desktop(test::FakeDesktopOpener::Presence::Absent);
    Desktop installed(UrlOpener::Slot(), std::make_shared<DesktopUrlOpener>());

    // Unlike a bad exit status, a failed start is known before Open returns, so the caller gets
    // false directly.
    EXPECT_FALSE(UrlOpener::Open("https://example.org"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "xdg-open could not be started: No such file or directory"));
}

}  // namespace
}  // namespace engine

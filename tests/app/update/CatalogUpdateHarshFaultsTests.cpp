// The faults a check cannot be asked to avoid: the disk filling up during a download, and the
// app killed at any moment of a download or of the switch at start-up. Both are made for real:
// a small tmpfs in a child's own mount namespace, and SIGKILL to the real app.

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/Paths.h"
#include "engine/runtime/Runtime.h"
#include "store/CatalogUpdate.h"
#include "test/support/SiteServer.h"
#include "test/support/SyntheticSite.h"
#include "test/support/TempDir.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using app::CatalogCheckOutcome;
using app::CatalogUpdate;

app::CatalogUpdateSettings ClientSettings(const test::SyntheticSite& site, const fs::path& packaged,
                                          const std::string& url, const fs::path& folder) {
    app::CatalogUpdateSettings settings;
    settings.Url = url;
    settings.KeyFile = site.KeyFile();
    settings.Folder = folder;
    settings.PackagedAssets = packaged;
    settings.FirstCheckDelaySeconds = 1e9;
    settings.Timeouts = {3000, 3000, 0};
    return settings;
}

std::shared_ptr<CatalogUpdate> StartedClient(engine::Runtime& runtime, app::CatalogUpdateSettings settings) {
    auto update = std::make_shared<CatalogUpdate>(std::move(settings));
    update->Start();
    auto started = update->WhenStarted();
    runtime.RunUntil([&] { return started.IsCompleted(); }, 600);
    return update;
}

void RunCheck(engine::Runtime& runtime, CatalogUpdate& update) {
    auto check = update.Check();
    runtime.RunUntil([&] { return check.IsCompleted(); }, 600);
}

// Files a run leaves only while it works: downloads, patches, half-written switches.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string relative = it->path().lexically_relative(folder).generic_string();
        if (relative.starts_with("work") || relative.ends_with(".part") || relative.ends_with(".partial"))
            found.push_back(relative);
    }
    return found;
}

TEST(CatalogUpdateDiskFull, TheCatalogInUseStaysAndTheUserIsTold) {
    if (::geteuid() != 0) GTEST_SKIP() << "a small file system for real needs root (a mount)";
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a forked child that starts threads cannot run under ThreadSanitizer";
#endif
    test::TempDir temp;
    test::SyntheticSite site(temp.Path() / "publisher", 300);
    test::SiteServer server(site.Site());
    const fs::path folder = temp.Path() / "client";
    {
        engine::Runtime runtime;
        auto update = StartedClient(runtime, ClientSettings(site, site.Packaged(), server.Url(), folder));
        RunCheck(runtime, *update);
        ASSERT_EQ(update->Status().Outcome, CatalogCheckOutcome::Prepared) << update->Status().Reason;
        ASSERT_EQ(StartedClient(runtime, ClientSettings(site, site.Packaged(), server.Url(), folder))->Status().Version,
                  1);
    }
    site.PublishNext(100, 100);

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        auto say = [&](const std::string& text) {
            (void)!::write(report[1], text.data(), text.size());
            ::_exit(0);
        };
        // The downloads and patches of the check go to work/: a file system far too small for them.
        // Mounted before any thread starts, as a mount namespace belongs to the threads made after.
        fs::create_directories(folder / "work");
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", (folder / "work").c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
            say(std::string("setup: ") + std::strerror(errno));
        engine::Runtime runtime;
        auto update = StartedClient(runtime, ClientSettings(site, site.Packaged(), server.Url(), folder));
        RunCheck(runtime, *update);
        const auto& status = update->Status();
        say(std::to_string(static_cast<int>(status.Outcome)) + "\n" + status.Reason);
    }
    ::close(report[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    if (text.starts_with("setup: ")) GTEST_SKIP() << text;
    EXPECT_EQ(text.substr(0, text.find('\n')), std::to_string(static_cast<int>(CatalogCheckOutcome::DiskFull))) << text;
    EXPECT_THAT(text, testing::HasSubstr("Disk full."));

    engine::Runtime runtime;
    auto update = StartedClient(runtime, ClientSettings(site, site.Packaged(), server.Url(), folder));
    EXPECT_EQ(update->Status().Version, 1);
    EXPECT_EQ(update->Status().Outcome, CatalogCheckOutcome::DiskFull);  // as the last check ended
    EXPECT_THAT(Leftovers(folder), testing::IsEmpty());
}

// The real app, killed at staggered moments while it downloads version 2 slowly and while its
// next start switches to it: every following start opens one whole version, and finds nothing of
// the killed run left once it has started.
TEST(CatalogUpdateKilled, EveryStartAfterAKillOpensAWholeCatalog) {
    const fs::path app = fs::path(BUILT_ASSETS_DIR).parent_path() / "addon-catalog";
    if (!fs::exists(app)) GTEST_SKIP() << "the app is not built";
    test::TempDir temp;
    test::SyntheticSite site(temp.Path() / "publisher", 400);
    test::SiteServer server(site.Site());
    // About a second and a half for each version's databases.
    server.SetRules({{{"match", "data/"}, {"fault", "slow"}, {"chunk", 8192}, {"delay", 0.01}}});
    temp.Write("run.tour", "frames 2\nwait 1\ntap-name AcceptButton\nwait 3600\n");
    const fs::path data = temp.Path() / "data";
    const fs::path folder = data / "catalog-update";
    const fs::path packaged = BUILT_ASSETS_DIR;

    int killedMidDownload = 0;
    int versionsSeen = 0;
    for (int round = 0; round < 16; ++round) {
        if (round == 8) site.PublishNext(5, 5);  // a second version to download and switch to
        std::vector<std::string> arguments{app.string(),    "--headless",
                                           "--ads",         "none",
                                           "--data",        data.string(),
                                           "--catalog-url", server.Url(),
                                           "--catalog-key", site.KeyFile().string(),
                                           "--script",      (temp.Path() / "run.tour").string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(::posix_spawn(&child, app.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1200 + 350 * (round % 8)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        if (!Leftovers(folder).empty()) ++killedMidDownload;

        engine::Runtime runtime;
        auto update = StartedClient(runtime, ClientSettings(site, packaged, "", folder));
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_NE(update->Status().Outcome, CatalogCheckOutcome::Refused) << update->Status().Reason;
        EXPECT_LE(update->Status().Version, site.Version());
        EXPECT_THAT(Leftovers(folder), testing::IsEmpty());
        versionsSeen = std::max<int>(versionsSeen, static_cast<int>(update->Status().Version));
    }
    EXPECT_GT(killedMidDownload, 0) << "no kill landed in a download; the timing needs a look";
    EXPECT_GT(versionsSeen, 0) << "no version was ever taken; the timing needs a look";
}

}  // namespace

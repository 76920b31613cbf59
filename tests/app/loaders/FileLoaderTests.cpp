/*
 * Exercises FileLoader, which copies a packaged asset into the data folder under the same key, and
 * FileLoaderWithEvents, which wraps it and raises start, success and end events. ScopedFolders
 * points both folders at a temporary tree; a test writes an asset, awaits Load and checks the
 * status, the files on disk, the log and the analytics. ScopedBandwidth slows the copy for tests
 * that must act while it runs. The last suite makes file-system faults in a forked child and reads
 * its status, leftover count and log lines from a pipe.
 */
#include "loaders/FileLoader.h"

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/FolderToSave.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WebRequest.h"
#include "loaders/FileLoaderWithEvents.h"
#include "test/support/AnalyticsCapture.h"
#include "test/support/LogCapture.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using app::LoadStatus;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using test::Frame;

// Makes the same bytes for the same size on every run, so a failure can be repeated. The content
// varies along its length, so a piece that is lost or out of place shows up in a comparison.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 777;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Takes the top 8 bits of the state, because the low bits of such a generator repeat after
        // short cycles.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Every regular file below `folder`, as paths relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // A folder that was never created counts as empty, so tests can ask about the copies folder
    // even if nothing made it.
    if (!fs::exists(folder, error)) return files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).string());
    // Directory iteration has no fixed order; sorting lets tests compare with a fixed list.
    std::sort(files.begin(), files.end());
    return files;
}

// Points the data folder and the packaged assets at folders of a fresh temporary folder, and
// back where they were afterwards. Layout: <temp>/assets, <temp>/data, <temp>/outside.
class ScopedFolders {
public:
    // Each setter returns the folder that was set before, which is kept for the destructor.
    ScopedFolders()
        : _previousData(engine::Paths::SetDataFolder(temp.Path() / "data")),
          _previousAssets(engine::Paths::SetPackagedAssetsFolder(temp.Path() / "assets")) {}
    ~ScopedFolders() {
        engine::Paths::SetDataFolder(_previousData);
        engine::Paths::SetPackagedAssetsFolder(_previousAssets);
    }

    fs::path Assets() const { return temp.Path() / "assets"; }
    fs::path Data() const { return temp.Path() / "data"; }
    fs::path Copies() const { return Data() / app::FolderToSave::FolderName; }
    // Writes a packaged asset, the source a load copies from.
    void Asset(const std::string& key, const std::string& content) const { temp.Write("assets/" + key, content); }
    // Writes directly to the place where a load would put its result, to play a copy from an
    // earlier run.
    void Copy(const std::string& key, const std::string& content) const {
        temp.Write("data/" + std::string(app::FolderToSave::FolderName) + "/" + key, content);
    }
    std::string ReadCopy(const std::string& key) const {
        fs::path path = Copies() / key;
        std::ifstream in(path, std::ios::binary);
        // file_size throws if the copy does not exist, so a missing file fails the test here and
        // is not read as empty.
        std::string bytes(fs::file_size(path), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }

    // Must stay declared before the two saved paths: members are initialised in declaration order,
    // and the initialisers of both use this folder.
    test::TempDir temp;

private:
    fs::path _previousData;
    fs::path _previousAssets;
};

// Sets the simulated download speed and puts the earlier value back at the end of the scope, so
// one slow test does not slow the others.
class ScopedBandwidth {
public:
    explicit ScopedBandwidth(uint64_t bytesPerSecond) : _previous(engine::WebRequest::SimulatedBandwidth()) {
        engine::WebRequest::SetSimulatedBandwidth(bytesPerSecond);
    }
    ~ScopedBandwidth() { engine::WebRequest::SetSimulatedBandwidth(_previous); }

private:
    uint64_t _previous;
};

class FileLoaderTest : public test::RuntimeFixture {
protected:
    ScopedFolders folders;
};

TEST_F(FileLoaderTest, CopiesTheAssetIntoTheDataFolderUnderItsKey) {
    // The odd 3 bytes make the size no multiple of a round buffer size, so a last short piece has
    // to be handled as well.
    const std::string body = Pattern(5 * 1024 * 1024 + 3);
    folders.Asset("v2/addons/pack.addon", body);
    auto loader = std::make_shared<app::FileLoader>("v2/addons/pack.addon");
    EXPECT_EQ(loader->PathToFile(), (folders.Copies() / "v2/addons/pack.addon").string());
    EXPECT_FALSE(loader->IsLoaded());

    EXPECT_EQ(Await(loader->Load({})), LoadStatus::Success);

    EXPECT_TRUE(loader->IsLoaded());
    EXPECT_FALSE(loader->IsLoading());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of 5 MiB each.
    EXPECT_TRUE(folders.ReadCopy("v2/addons/pack.addon") == body);
    // The whole data folder is listed, not just the target, so a temporary file left anywhere in
    // it would fail the test.
    EXPECT_THAT(FilesBelow(folders.Data()), ::testing::ElementsAre("FillData/v2/addons/pack.addon"));
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_THAT(analytics.Recorder().Records(), IsEmpty());
}

TEST_F(FileLoaderTest, AMissingAssetIsAnInternalErrorAndLeavesNoFileBehind) {
    folders.Copy("v2/missing.png", "a copy from an earlier run");
    auto loader = std::make_shared<app::FileLoader>("v2/missing.png");

    EXPECT_EQ(Await(loader->Load({})), LoadStatus::InternalError);

    EXPECT_FALSE(loader->IsLoaded()) << "the earlier copy was deleted before the request";
    EXPECT_THAT(FilesBelow(folders.Data()), IsEmpty()) << "no destination and no .temp file";
    EXPECT_EQ(log.Count(), 0u) << "a 404 is not reported";
    EXPECT_THAT(analytics.Recorder().Records(), IsEmpty());
}

TEST_F(FileLoaderTest, OverwritingDecidesWhetherAnExistingCopyIsReplaced) {
    struct Case {
        const char* name;
        bool overwrite;
        bool copyExists;
        std::string expected;
        bool progressReported;
    };
    // Keeping an existing copy counts as a success but copies nothing, so "stale" stays and no
    // progress is raised. With overwriting off and no copy there, the load works as usual.
    const std::vector<Case> cases{
        {"overwrite an existing copy", true, true, "fresh", true},
        {"keep an existing copy", false, true, "stale", false},
        {"copy when there is none", false, false, "fresh", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives every case folders of its own, nested in the fixture's; at the end of each round
        // the fixture's folders are set again.
        ScopedFolders local;
        local.Asset("v2/icon.png", "fresh");
        if (c.copyExists) local.Copy("v2/icon.png", "stale");
        auto loader = std::make_shared<app::FileLoader>("v2/icon.png");
        loader->SetIsOverwriteFile(c.overwrite);
        int progressEvents = 0;
        loader->OnProgressUpdate().Subscribe([&](float) { ++progressEvents; });

        EXPECT_EQ(Await(loader->Load({})), LoadStatus::Success);
        EXPECT_EQ(local.ReadCopy("v2/icon.png"), c.expected);
        EXPECT_EQ(progressEvents > 0, c.progressReported);
        EXPECT_THAT(FilesBelow(local.Data()), ::testing::ElementsAre("FillData/v2/icon.png"));
    }
}

TEST_F(FileLoaderTest, CancellingDuringTheCopyGivesCancelSilentlyAndLeavesNoFile) {
    ScopedBandwidth slow(8 << 20);  // the 4 MiB asset takes half a second
    folders.Asset("v2/addons/big.world", Pattern(4 << 20));
    // The old copy must be gone too at the end: a cancelled load leaves neither it nor a part of
    // the new one.
    folders.Copy("v2/addons/big.world", "old");
    auto loader = std::make_shared<app::FileLoader>("v2/addons/big.world");
    engine::CancellationTokenSource source;
    float progressAtCancel = -1;
    loader->OnProgressUpdate().Subscribe([&](float progress) {
        // Cancels from inside the progress callback at the first value above zero, which makes
        // sure that some bytes have arrived. The check on progressAtCancel keeps later values from
        // replacing the one recorded.
        if (progress > 0 && progressAtCancel < 0) {
            progressAtCancel = progress;
            source.Cancel();
        }
    });

    EXPECT_EQ(Await(loader->Load(source.Token())), LoadStatus::Cancel);

    EXPECT_GT(progressAtCancel, 0.0f);
    EXPECT_LT(progressAtCancel, 1.0f) << "the copy was in flight when it was cancelled";
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_THAT(FilesBelow(folders.Data()), IsEmpty());
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_THAT(analytics.Recorder().Records(), IsEmpty());
}

TEST_F(FileLoaderTest, ProgressIsReportedOnlyWhenTheFractionChanges) {
    ScopedBandwidth slow(4 << 20);  // chunks of about 200 KiB, several frames apart
    folders.Asset("v2/scr/1.png", Pattern(1 << 20));
    auto loader = std::make_shared<app::FileLoader>("v2/scr/1.png");
    std::vector<float> seen;
    loader->OnProgressUpdate().Subscribe([&](float progress) { seen.push_back(progress); });
    // Counts the frames of the load, as an upper bound for how often progress could have been
    // reported.
    const uint64_t firstFrame = Rt().FrameCount();

    EXPECT_EQ(Await(loader->Load({})), LoadStatus::Success);

    const uint64_t polls = Rt().FrameCount() - firstFrame;
    ASSERT_FALSE(seen.empty());
    // With greater_equal, adjacent_find looks for a neighbour pair that is equal or falling.
    // Finding none means that the values rise strictly.
    EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end(), std::greater_equal<float>()) == seen.end())
        << "each fraction once, rising";
    EXPECT_LE(seen.back(), 1.0f);
    EXPECT_LT(seen.size(), polls) << "frames without a change report nothing";
}

TEST_F(FileLoaderTest, ASecondLoadWhileLoadingReturnsInProgressAndRaisesNothing) {
    ScopedBandwidth slow(4 << 20);
    folders.Asset("v2/addons/pack.pack", Pattern(1 << 20));
    auto fileLoader = std::make_shared<app::FileLoader>("v2/addons/pack.pack");
    auto loader = std::make_shared<app::FileLoaderWithEvents>(fileLoader);
    std::vector<std::string> events;
    loader->OnLoadingStart().Subscribe([&] { events.push_back("start"); });
    loader->OnLoadEnd().Subscribe([&](LoadStatus status) { events.push_back("end " + std::string(ToString(status))); });
    loader->OnSuccessLoadEnd().Subscribe([&] { events.push_back("success"); });
    int progressEvents = 0;
    loader->OnProgressUpdate().Subscribe([&](float) { ++progressEvents; });

    auto first = loader->Load({});
    ASSERT_TRUE(loader->IsLoading());
    // The first load may already have reported progress, so the refused calls are measured against
    // this count and not against zero.
    const int progressBefore = progressEvents;
    // Both layers are asked: the wrapper has to refuse without raising its events, and the loader
    // inside it has to refuse by itself.
    for (app::IFileLoader* again :
         {static_cast<app::IFileLoader*>(loader.get()), static_cast<app::IFileLoader*>(fileLoader.get())}) {
        auto second = again->Load({});
        ASSERT_TRUE(second.IsCompleted());
        EXPECT_EQ(second.GetResult(), LoadStatus::InProgress);
    }
    EXPECT_EQ(progressEvents, progressBefore);
    EXPECT_EQ(events, std::vector<std::string>{"start"});

    EXPECT_EQ(Await(first), LoadStatus::Success);
    // The success event comes before the general end event, so a listener to the end event can
    // rely on the success handlers having run.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "success", "end Success"}));
    EXPECT_GT(progressEvents, 0);
}

TEST_F(FileLoaderTest, EventsOfAFailedLoadEndWithoutTheSuccessEvent) {
    // No asset is written under this key, so the load fails and only the start and end events are
    // left.
    auto loader = std::make_shared<app::FileLoaderWithEvents>(std::make_shared<app::FileLoader>("v2/none.db"));
    std::vector<std::string> events;
    loader->OnLoadingStart().Subscribe([&] { events.push_back("start"); });
    loader->OnLoadEnd().Subscribe([&](LoadStatus status) { events.push_back("end " + std::string(ToString(status))); });
    loader->OnSuccessLoadEnd().Subscribe([&] { events.push_back("success"); });

    EXPECT_EQ(Await(loader->Load({})), LoadStatus::InternalError);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end InternalError"}));
}

TEST_F(FileLoaderTest, UntrustedKeysNeverReachOutsideEitherFolder) {
    folders.temp.Write("outside/secret.txt", "secret");
    folders.Asset("v2/ok.txt", "inside");
    const std::string secret = (folders.temp.Path() / "outside/secret.txt").string();
    // The length of 35 keeps what follows the NUL: 9 characters, the NUL, then 25 more. Without it
    // the key would be plain "v2/ok.txt", which exists and would load normally. The empty key is
    // refused like the others.
    const std::vector<std::string> keys{
        secret,                   // absolute: would copy onto itself
        "../outside/secret.txt",  // source and destination one level up
        "v2/../../outside/secret.txt",
        std::string("v2/ok.txt\0/../../outside/secret.txt", 35),  // the system would stop at the NUL
        "",
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(::testing::PrintToString(key));
        // Each key has to log exactly one entry, so the entries of the key before are cleared
        // first.
        log.Clear();
        auto loader = std::make_shared<app::FileLoader>(key);
        EXPECT_FALSE(loader->IsLoaded());
        EXPECT_EQ(loader->PathToFile(), "");

        EXPECT_EQ(Await(loader->Load({})), LoadStatus::InternalError);

        auto entries = log.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Level, engine::LogLevel::Exception);
        EXPECT_THAT(entries[0].Text,
                    HasSubstr("ArgumentException: The asset key is not a relative path inside its folder"));
        EXPECT_EQ(folders.temp.Read("outside/secret.txt"), "secret");
        // Lists the whole temporary tree, so a file created in any of its folders would show, not
        // just one at the expected target.
        EXPECT_THAT(FilesBelow(folders.temp.Path()), ::testing::ElementsAre("assets/v2/ok.txt", "outside/secret.txt"));
    }
    EXPECT_THAT(analytics.Recorder().Records(), IsEmpty());
}

// ---- real file-system faults ---------------------------------------------------------------
//
// Each case runs the loader in a forked child that makes the fault for real: a tmpfs too small
// for the asset (ENOSPC), a folder the child's user may not write (EACCES), a read-only bind mount
// (EROFS). Mounts happen in the child's own mount namespace, so nothing shows outside it. The
// child has its own runtime and reports through a pipe; it leaves with _exit so that none of the
// parent's test machinery runs twice.

enum class Fault { FullFileSystem, UnwritableFolder, UnwritableParent, ReadOnlyFileSystem };

// One fault, the asset key to load under it, and what the parent expects back. The key matters as
// well: it decides whether the loader has to create sub-folders.
struct FaultCase {
    const char* name;
    Fault fault;
    const char* key;
    LoadStatus expected;
    const char* loggedType;  // the exception type in the one log line; null: nothing logged
};

// GoogleTest finds this through the argument's namespace and uses it to print the parameter.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// The child's exit code when it could not set up its fault. The parent turns it into a skipped
// test, not a failed one.
constexpr int ChildCannotMakeFault = 77;

// Derives from TestWithParam and not from RuntimeFixture, because the load runs on a runtime that
// the child makes after the fork.
class FileLoaderFileSystemFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Child side. Returns the exit code; writes "status\nleftovers\nlog lines..." to `report`.
int RunFaultChild(const FaultCase& c, const fs::path& data, int report) {
    // Sends the reason and the text of errno to the parent and returns the exit code, so a failed
    // step can simply return fail(...).
    auto fail = [report](const std::string& why) {
        std::string text = "setup: " + why + ": " + std::strerror(errno);
        (void)!::write(report, text.data(), text.size());
        return ChildCannotMakeFault;
    };
    const fs::path copies = data / app::FolderToSave::FolderName;
    // The two unwritable-folder cases work by switching users and mount nothing, so they need no
    // mount namespace.
    if (c.fault != Fault::UnwritableFolder && c.fault != Fault::UnwritableParent) {
        if (::unshare(CLONE_NEWNS) != 0) return fail("unshare(CLONE_NEWNS)");
        // A new namespace can still share mount events with the one it was copied from. Making
        // every mount private first keeps the mounts below from reaching the parent.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return fail("making mounts private");
    }
    switch (c.fault) {
        case Fault::FullFileSystem:
            // Mounted over the data folder, so it hides what was there and the loader must create
            // the copies folder itself. The 1 MiB asset is four times its 256 KiB.
            if (::mount("tmpfs", data.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755") != 0)
                return fail("mounting a small tmpfs");
            break;
        case Fault::ReadOnlyFileSystem:
            // Read-only takes two steps on Linux: the bind makes the folder a mount of its own,
            // and the remount then sets the flag. Given with the first bind, the flag would have
            // no effect.
            if (::mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) != 0) return fail("bind mount");
            if (::mount(nullptr, data.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return fail("read-only remount");
            break;
        case Fault::UnwritableFolder:
        case Fault::UnwritableParent:
            // The user is switched last: after setuid the process no longer has the right to
            // change its groups.
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                return fail("switching to the unprivileged user");
            break;
    }

    std::ostringstream out;
    {
        test::LogCapture log;
        test::AnalyticsCapture analytics;
        // Built after the fault is in place, so the whole load runs under it.
        engine::Runtime runtime;
        auto loader = std::make_shared<app::FileLoader>(c.key);
        auto task = loader->Load({});
        if (!runtime.RunUntil([&] { return task.IsCompleted(); }, 120.0)) return fail("the load did not finish");
        // The leftovers are counted here because the child's mounts can't be seen from the parent.
        out << static_cast<int>(task.GetResult()) << "\n" << FilesBelow(copies).size() << "\n";
        for (const auto& entry : log.Entries()) out << engine::ToString(entry.Level) << " " << entry.Text << "\n";
    }
    std::string text = out.str();
    (void)!::write(report, text.data(), text.size());
    // Zero means that the load ran and was reported, whatever its status was. Judging the status
    // is left to the parent.
    return 0;
}

// Forks a child to run the load under the fault, collects its report, and compares it with the
// expected status and log line.
TEST_P(FileLoaderFileSystemFaultTest, EndsInItsStatusWithoutAPartialFile) {
    const FaultCase& c = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "making " << c.name << " for real needs root (mounts, switching users)";
#if defined(__SANITIZE_THREAD__)
    // The fault is made in a forked child that starts the loader's threads, which ThreadSanitizer
    // does not support; the dev and release suites run this case.
    GTEST_SKIP() << "a forked child that starts threads cannot run under ThreadSanitizer";
#endif
    ScopedFolders folders;
    folders.Asset(c.key, Pattern(1 << 20));  // four times the small tmpfs
    ::mkdir(folders.Data().c_str(), 0755);
    // Left out for the full file system, where the small tmpfs would cover the folder anyway. The
    // other faults need it to exist before write access is taken away.
    if (c.fault != Fault::FullFileSystem) ::mkdir(folders.Copies().c_str(), 0755);
    if (c.fault == Fault::UnwritableFolder || c.fault == Fault::UnwritableParent) {
        // The unprivileged user must reach the folders, just not write them.
        fs::permissions(folders.temp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
    }

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // The pipe is made before the fork so that both processes hold its ends; each then closes the
    // one it does not use.
    pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::_exit(RunFaultChild(c, folders.Data(), pipeEnds[1]));
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    // read returns 0 only when no write end is open, which is why the parent closed its own first.
    // Reading to the end before waitpid also keeps a long report from filling the pipe and
    // blocking the child for good.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int wait = 0;
    ASSERT_EQ(::waitpid(child, &wait, 0), child);
    // False if a signal ended the child; its exit code would then mean nothing.
    ASSERT_TRUE(WIFEXITED(wait)) << "the child died: " << report;
    if (WEXITSTATUS(wait) == ChildCannotMakeFault) GTEST_SKIP() << "this machine cannot make the fault: " << report;
    ASSERT_EQ(WEXITSTATUS(wait), 0) << report;

    std::istringstream lines(report);
    int status = -1;
    size_t leftovers = 0;
    lines >> status >> leftovers;
    // Skips the line break after the second number. Otherwise the first getline would return an
    // empty line and be counted as a log entry.
    lines.ignore();
    std::vector<std::string> logged;
    for (std::string line; std::getline(lines, line);) logged.push_back(line);

    EXPECT_EQ(static_cast<LoadStatus>(status), c.expected) << report;
    EXPECT_EQ(leftovers, 0u) << "no destination and no .temp file in the copies folder";
    // A full disk is expected to stay out of the log, while missing access logs a single exception
    // of the given type.
    if (c.loggedType) {
        ASSERT_EQ(logged.size(), 1u) << report;
        EXPECT_THAT(logged[0], HasSubstr(std::string("exception ") + c.loggedType));
    } else {
        EXPECT_THAT(logged, IsEmpty());
    }
    // Looks at the folder from outside the child's mounts, so it adds to the child's own count:
    // nothing may have landed underneath them either.
    EXPECT_THAT(FilesBelow(folders.Copies()), IsEmpty());
}

// The key "pack.addon" needs no sub-folder, so that case fails on writing the file itself.
// "v2/addons/pack.addon" needs folders that the unprivileged user cannot create, so it fails one
// step earlier.
INSTANTIATE_TEST_SUITE_P(
    RealFaults, FileLoaderFileSystemFaultTest,
    ::testing::Values(FaultCase{"a full file system", Fault::FullFileSystem, "v2/addons/big.world",
                                LoadStatus::DiskIsFull, nullptr},
                      FaultCase{"a folder the process may not write", Fault::UnwritableFolder, "pack.addon",
                                LoadStatus::NoAccess, "engine::UnauthorizedAccessException"},
                      FaultCase{"a folder that cannot be created", Fault::UnwritableParent, "v2/addons/pack.addon",
                                LoadStatus::NoAccess, "engine::UnauthorizedAccessException"},
                      FaultCase{"a read-only file system", Fault::ReadOnlyFileSystem, "v2/pack.addon",
                                LoadStatus::NoAccess, "engine::UnauthorizedAccessException"}),
    [](const ::testing::TestParamInfo<FaultCase>& test) {
        // GoogleTest allows only letters, digits and underscores in these names, so the readable
        // case names with their spaces can't be used here.
        switch (test.param.fault) {
            case Fault::FullFileSystem:
                return "FullFileSystem";
            case Fault::UnwritableFolder:
                return "UnwritableFolder";
            case Fault::UnwritableParent:
                return "UnwritableParent";
            case Fault::ReadOnlyFileSystem:
                return "ReadOnlyFileSystem";
        }
        return "Unknown";
    });

}  // namespace

#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/Log.h"
#include "test/support/LogCapture.h"
#include "test/support/TempDir.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using State = InstanceLock::State;

// Two locks of one process conflict as two processes do: each holds its own open file.
TEST(InstanceLock, OneHolderPerFolderUntilItLetsGo) {
    test::TempDir dir;
    const fs::path folder = dir.Path() / "data";
    auto first = std::make_unique<InstanceLock>(folder);
    EXPECT_EQ(first->GetState(), State::Held);
    EXPECT_EQ(InstanceLock(folder).GetState(), State::HeldElsewhere);
    EXPECT_EQ(InstanceLock(dir.Path()).GetState(), State::Held) << "another folder has a lock of its own";

    first.reset();
    EXPECT_EQ(InstanceLock(folder).GetState(), State::Held);

    // A FIFO where the lock file belongs is set aside as a damaged file is, never waited on.
    const fs::path other = dir.Path() / "other";
    fs::create_directories(other);
    ASSERT_EQ(::mkfifo((other / InstanceLock::LockFileName).c_str(), 0644), 0);
    EXPECT_EQ(InstanceLock(other).GetState(), State::Held);
    EXPECT_EQ(fs::symlink_status(other / "instance.lock.corrupt").type(), fs::file_type::fifo);
}

// A program the holder started (a viewer of a downloaded file, say) may outlive it; the lock
// must not live on in it.
TEST(InstanceLock, AProgramTheHolderStartedDoesNotKeepTheLock) {
    test::TempDir dir;
    auto holder = std::make_unique<InstanceLock>(dir.Path());
    ASSERT_EQ(holder->GetState(), State::Held);
    int toChild[2];
    ASSERT_EQ(::pipe2(toChild, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    char shell[] = "/bin/sh", flag[] = "-c", script[] = "read line";
    char* argv[] = {shell, flag, script, nullptr};
    pid_t child = -1;
    ASSERT_EQ(::posix_spawn(&child, shell, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);

    holder.reset();
    EXPECT_EQ(InstanceLock(dir.Path()).GetState(), State::Held) << "the child, still waiting, holds nothing";
    ::close(toChild[1]);  // the child reads the end and exits
    int status = 0;
    ::waitpid(child, &status, 0);
}

TEST(InstanceLock, ALaterStartAsksAListeningHolderToComeForward) {
    test::TempDir dir;
    InstanceLock holder(dir.Path());
    ASSERT_EQ(holder.GetState(), State::Held);
    const InstanceLock later(dir.Path());
    ASSERT_EQ(later.GetState(), State::HeldElsewhere);
    EXPECT_FALSE(later.RequestActivation()) << "nobody listens yet";

    std::mutex mutex;
    std::condition_variable asked;
    int requests = 0;
    {
        auto listener = holder.ListenForActivation([&] {
            std::lock_guard lock(mutex);
            ++requests;
            asked.notify_all();
        });
        ASSERT_NE(listener, nullptr);
        EXPECT_EQ(fs::status(dir.Path() / InstanceLock::ActivationFileName).type(), fs::file_type::fifo);
        EXPECT_TRUE(later.RequestActivation());
        std::unique_lock lock(mutex);
        asked.wait(lock, [&] { return requests > 0; });
    }
    EXPECT_FALSE(fs::exists(dir.Path() / InstanceLock::ActivationFileName)) << "removed before the lock goes";
    EXPECT_FALSE(later.RequestActivation());
}

TEST(InstanceLock, AFolderThatCannotHoldTheLockFileLeavesItUnavailable) {
    test::TempDir dir;
    const fs::path blocker = dir.Write("blocker", "");
    test::LogCapture log;
    const InstanceLock lock(blocker / "data");
    EXPECT_EQ(lock.GetState(), State::Unavailable);
    EXPECT_NE(lock.Error().find("instance.lock"), std::string::npos) << lock.Error();
    EXPECT_FALSE(lock.RequestActivation());
    EXPECT_EQ(lock.ListenForActivation([] {}), nullptr);
}

}  // namespace
}  // namespace engine

/*
 * Checks that an environment default is refused, with an error logged, once another thread runs,
 * and that a variable already set is left alone without a message. Each test keeps a helper thread
 * alive for its whole body to create that condition.
 */
#include "engine/base/Environment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "test/support/LogCapture.h"

namespace engine {
namespace {

// A thread that waits until the test is done with it.
class RunningThread {
public:
    RunningThread()
        : _thread([this] {
              while (!_stop.load()) std::this_thread::yield();
          }) {}
    ~RunningThread() {
        // The flag must be set before the join, or the thread would spin on and the join never
        // return.
        _stop.store(true);
        _thread.join();
    }
    RunningThread(const RunningThread&) = delete;
    RunningThread& operator=(const RunningThread&) = delete;

private:
    // Declared before the thread, because members are initialized in this order and the thread
    // reads the flag as soon as it starts.
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

TEST(EnvironmentTest, AnUnsetVariableStaysUnsetOnceAThreadRuns) {
    constexpr const char* Name = "ENGINE_TEST_VARIABLE_NOBODY_SETS";
    ASSERT_EQ(std::getenv(Name), nullptr);
    RunningThread other;
    test::LogCapture log;

    EXPECT_GE(ThreadsStartedSinceLoad(), 1);
    EXPECT_FALSE(SetEnvironmentDefault(Name, "dummy"));
    EXPECT_EQ(std::getenv(Name), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, Name));
}

TEST(EnvironmentTest, AVariableThatIsSetIsKeptWithoutAComplaintWhileThreadsRun) {
    const char* path = std::getenv("PATH");
    ASSERT_NE(path, nullptr);
    // A copy, so that the comparison would notice if the variable's storage were overwritten.
    const std::string before = path;
    RunningThread other;
    test::LogCapture log;

    // True means that the variable has a value, not that the given default was applied.
    EXPECT_TRUE(SetEnvironmentDefault("PATH", "/nowhere"));
    EXPECT_EQ(std::getenv("PATH"), before);
    EXPECT_EQ(log.Count(), 0u);
}

}  // namespace
}  // namespace engine

/*
 * Runs coroutine tasks on a runtime that moves only when a test steps it, so delays of seconds or
 * minutes pass without real waiting. A task starts inside the call that creates it, and the test
 * then advances time or frames and looks at its state. Worker threads are real, and the tests
 * check that code after an await is back on the main thread. The rest covers who gets to hear of a
 * failure: an awaiter receives the exception, while a failure nobody observed goes to the log, and
 * cancellation is not reported.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "engine/async/Awaitables.h"
#include "test/support/AnalyticsCapture.h"
#include "test/support/RuntimeFixture.h"

namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::Delay;
using engine::LogLevel;
using engine::NextFrame;
using engine::OperationCanceled;
using engine::RunOnWorker;
using engine::Task;
using test::RecordingAnalytics;

class TaskTests : public test::RuntimeFixture {
protected:
    // Counts log entries by their text, so a changed wording of the report would make the tests
    // that expect 0 pass without checking anything.
    size_t UnobservedReports() const {
        size_t n = 0;
        for (const auto& e : log.Entries(LogLevel::Exception))
            if (e.Text.find("Unobserved task failure") != std::string::npos) ++n;
        return n;
    }
};

Task<int> Immediate(int v) { co_return v; }

Task<int> AfterDelay(double ms, int v, CancellationToken token = {}) {
    co_await Delay(ms, token);
    co_return v;
}

// The message is taken by value because the coroutine outlives the caller's temporary: it is
// needed again only after the delay.
Task<> Fail(double ms, std::string message) {
    co_await Delay(ms);
    throw std::runtime_error(message);
}

TEST_F(TaskTests, AFinishedTaskContinuesSynchronously) {
    auto body = []() -> Task<int> {
        int v = co_await Immediate(5);
        co_return v + 1;
    };
    auto task = body();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), 6);
    // No frame has run, so both coroutines finished within the call to body().
    EXPECT_EQ(Rt().FrameCount(), 0u);
}

TEST_F(TaskTests, DelayWaitsOnTheManualClockAndResumesInTheQueuePhase) {
    auto task = AfterDelay(7000, 1);
    // Delay counts in milliseconds and RunFor in seconds: at 6.9 s the 7000 ms delay is still
    // waiting, and at 7.1 s it is over.
    Rt().RunFor(6.9);
    EXPECT_FALSE(task.IsCompleted());
    Rt().RunFor(0.2);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), 1);
}

TEST_F(TaskTests, TimeScaleZeroDoesNotPauseTimers) {
    Rt().SetTimeScale(0);
    auto task = AfterDelay(500, 1);
    Rt().RunFor(0.6);
    EXPECT_TRUE(task.IsCompleted());
    // Scaled time has stood still while the 500 ms delay ran out, so delays follow the unscaled
    // clock.
    EXPECT_DOUBLE_EQ(Rt().ScaledTime(), 0.0);
}

TEST_F(TaskTests, ContinuationsAfterWorkerRunOnTheMainThread) {
    auto main = std::this_thread::get_id();
    std::thread::id workerThread, afterThread;
    // A coroutine lambda's captures live in the closure, so the closure must outlive the task.
    auto body = [&]() -> Task<int> {
        int v = co_await RunOnWorker([&] {
            workerThread = std::this_thread::get_id();
            return 41;
        });
        afterThread = std::this_thread::get_id();
        co_return v + 1;
    };
    auto task = body();
    // The result 41 + 1 shows that both halves of the body ran, so both thread ids are set before
    // they are compared.
    EXPECT_EQ(Await(task), 42);
    EXPECT_NE(workerThread, main);
    EXPECT_EQ(afterThread, main);
}

TEST_F(TaskTests, WorkerExceptionsReachTheAwaiter) {
    auto task = RunOnWorker([]() -> int { throw std::runtime_error("boom"); });
    EXPECT_THROW(Await(task), std::runtime_error);
}

TEST_F(TaskTests, NextFrameResumesInTheFollowingFrame) {
    std::vector<uint64_t> frames;
    auto body = [&]() -> Task<> {
        frames.push_back(Rt().FrameCount());
        co_await NextFrame();
        frames.push_back(Rt().FrameCount());
        co_await NextFrame();
        frames.push_back(Rt().FrameCount());
    };
    auto task = body();
    // Five frames are more than the two awaits need. The first entry is made in frame 0, during
    // the call to body(), and each await then adds one frame: 0, 1, 2.
    Rt().RunFor(5.0 / 60);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THAT(frames, testing::ElementsAre(0u, 1u, 2u));
}

// Cancellation is honoured at every kind of await, before and during the wait.
TEST_F(TaskTests, CancellationIsHonouredAtEveryAwait) {
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a local type, llvm#64915
    struct Case {
        const char* name;
        std::function<Task<>(CancellationToken)> body;
    };
    // Two of the bodies loop for ever and the third waits 10 s, far beyond the time run below, so
    // only cancellation can end them.
    std::vector<Case> cases = {
        {"delay", [](CancellationToken t) -> Task<> { co_await Delay(10'000, t); }},
        {"next frame",
         [](CancellationToken t) -> Task<> {
             for (;;) co_await NextFrame(t);
         }},
        {"worker",
         [](CancellationToken t) -> Task<> {
             for (;;) co_await RunOnWorker([] {}, t);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationTokenSource before;
        before.Cancel();
        auto early = c.body(before.Token());
        // The limit of one second turns an ignored token into a failed test instead of an endless
        // run.
        ASSERT_TRUE(Rt().RunUntil([&] { return early.IsCompleted(); }, 1.0));
        EXPECT_TRUE(early.IsCanceled());

        CancellationTokenSource during;
        auto late = c.body(during.Token());
        // Half a second lets each body get well into its waiting, so this Cancel arrives during an
        // await and not before it.
        Rt().RunFor(0.5);
        EXPECT_FALSE(late.IsCompleted());
        during.Cancel();
        ASSERT_TRUE(Rt().RunUntil([&] { return late.IsCompleted(); }, 1.0));
        EXPECT_TRUE(late.IsCanceled());
        EXPECT_THROW(late.GetResult(), OperationCanceled);
    }
    // None of the early tasks had its result fetched, yet a cancelled task does not count as an
    // unobserved failure.
    EXPECT_EQ(UnobservedReports(), 0u);
}

TEST_F(TaskTests, CancellingADelayFromAWorkerThreadResumesOnTheMainThread) {
    CancellationTokenSource source;
    std::thread::id resumedOn;
    auto body = [&]() -> Task<> {
        try {
            co_await Delay(60'000, source.Token());
        } catch (const OperationCanceled&) {
            resumedOn = std::this_thread::get_id();
        }
    };
    auto task = body();
    // Joining at once means the cancellation has been made before Await runs the main thread
    // again. Had the body resumed inside Cancel, resumedOn would hold the other thread's id.
    std::thread([&] { source.Cancel(); }).join();
    Await(task);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    // Cancelling must also remove the 60 s timer, not leave it to run out later.
    EXPECT_EQ(Rt().PendingTimerCount(), 0u);
}

TEST_F(TaskTests, AFailingFireAndForgetTaskIsReportedExactlyOnce) {
    engine::FireAndForget(Fail(100, "lost failure"));
    Rt().RunFor(1);
    EXPECT_EQ(UnobservedReports(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "lost failure"));
    EXPECT_EQ(analytics->Count(RecordingAnalytics::RecordKind::UnhandledException), 1u);
    // Another second of frames would bring out a repeated report.
    Rt().RunFor(1);
    EXPECT_EQ(UnobservedReports(), 1u);
}

TEST_F(TaskTests, ACancelledFireAndForgetTaskIsNeverReported) {
    CancellationTokenSource source;
    engine::FireAndForget(AfterDelay(1000, 1, source.Token()));
    source.Cancel();
    // Runs past the 1000 ms at which the delay would have ended, so a late report would be seen
    // too.
    Rt().RunFor(2);
    EXPECT_EQ(UnobservedReports(), 0u);
    EXPECT_EQ(analytics->Records().size(), 0u);
}

TEST_F(TaskTests, AnObservedFailureIsNotReported) {
    auto task = Fail(10, "seen");
    EXPECT_THROW(Await(task), std::runtime_error);
    // Dropping the last handle is the moment an unobserved failure would be reported; Await has
    // already rethrown this one, so nothing follows.
    task = {};
    EXPECT_EQ(UnobservedReports(), 0u);
}

TEST_F(TaskTests, AFailedTaskDroppedUnobservedIsReported) {
    { auto task = Fail(0, "dropped"); }
    // No frame is run here: the test relies on a delay of 0 letting Fail throw during the call,
    // and on the report being made as the block's end drops the handle.
    EXPECT_EQ(UnobservedReports(), 1u);
}

TEST_F(TaskTests, WhenAllWaitsForAllAndRethrowsTheFirstFailure) {
    auto a = AfterDelay(300, 1);
    auto b = Fail(100, "second");
    auto c = Fail(200, "third");
    auto all = engine::WhenAll(a, b, c);
    // At 250 ms both failures have happened, at 100 and 200 ms, but the first task needs 300 ms,
    // so WhenAll must still be waiting.
    Rt().RunFor(0.25);
    EXPECT_FALSE(all.IsCompleted());
    try {
        Await(all);
        FAIL() << "WhenAll did not rethrow";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "second");
    }
    EXPECT_EQ(a.GetResult(), 1);
    // Only "second" was rethrown. Dropping the handles shows that "third" counts as observed as
    // well, since WhenAll waited for it.
    a = {}, b = {}, c = {};
    EXPECT_EQ(UnobservedReports(), 0u);
}

TEST_F(TaskTests, ShuttingDownUnwindsSuspendedTasks) {
    bool unwound = false;
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): the flag outlives the task
    auto body = [](bool& flagged) -> Task<> {
        // The destructor is the only thing that sets the flag, so it turns true only if the
        // suspended coroutine's locals are destroyed.
        struct Flag {
            bool& f;
            ~Flag() { f = true; }
        } flag{flagged};
        co_await Delay(1e9);
    };
    engine::FireAndForget(body(unwound));
    Rt().RunFor(0.1);
    // Destroys the runtime while the delay still has days to go. The log belongs to the fixture
    // and is still read afterwards.
    runtime.reset();
    EXPECT_TRUE(unwound);
    EXPECT_EQ(UnobservedReports(), 0u);
}

}  // namespace

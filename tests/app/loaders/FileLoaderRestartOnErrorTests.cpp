/*
 * Drives FileLoaderRestartOnError, which wraps another loader and repeats its failed loads after
 * growing waits. ScriptedLoader plays the wrapped loader: it hands out queued answers and notes
 * when it was asked. The tests advance the runtime's clock and compare those times with the
 * expected waits, the first of which comes before the first attempt. Cancelling ends a load in two
 * ways: with an exception during a wait, and with the Cancel status during an attempt.
 */
#include "loaders/FileLoaderRestartOnError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "test/support/RuntimeFixture.h"

namespace {
using app::LoadStatus;
using ::testing::ElementsAre;

using test::Frame;

// A wrapped loader whose answers the test scripts. It notes the clock time of every attempt.
class ScriptedLoader final : public app::IFileLoader {
public:
    std::deque<LoadStatus> answers;  // then InternalError for ever
    bool holdUntilCanceled = false;  // an attempt that runs until its token is cancelled
    std::vector<double> attemptTimes;
    engine::Event<float> progress;

    bool IsOverwriteFile() const override { return true; }
    void SetIsOverwriteFile(bool) override {}
    std::string PathToFile() const override { return "/nowhere"; }
    engine::Event<float>& OnProgressUpdate() override { return progress; }
    bool IsLoading() const override { return _loading; }
    bool IsLoaded() const override { return false; }

    engine::Task<LoadStatus> Load(engine::CancellationToken token) override {
        // Noted before anything else, so an attempt that is held or fails is counted too.
        attemptTimes.push_back(engine::Runtime::Current().Time());
        if (holdUntilCanceled) {
            _loading = true;
            try {
                // Waits frame by frame until the token is cancelled, which makes NextFrame throw.
                // The exception is caught here and turned into a status, so the wrapper sees an
                // ordinary Cancel answer.
                for (;;) co_await engine::NextFrame(token);
            } catch (const engine::OperationCanceled&) {}
            _loading = false;
            co_return LoadStatus::Cancel;
        }
        if (answers.empty()) co_return LoadStatus::InternalError;
        LoadStatus answer = answers.front();
        answers.pop_front();
        co_return answer;
    }

private:
    bool _loading = false;
};

class FileLoaderRestartOnErrorTest : public test::RuntimeFixture {
protected:
    std::shared_ptr<ScriptedLoader> inner = std::make_shared<ScriptedLoader>();
};

// Allows one frame of difference, because waits end on frame boundaries and not at the exact
// second.
void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    // A different count stops the comparison here, which also keeps the loop from indexing past
    // the shorter list. It leaves this helper only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], Frame + 1e-6) << "attempt " << i + 1;
}

TEST_F(FileLoaderRestartOnErrorTest, AFailingLoaderIsRetriedAfterWaitsThatDoubleUpToTheCap) {
    struct Case {
        int cap;
        std::vector<double> attempts;  // seconds after the start
    };
    // Waits of 1, 2, 4, 8, 16, 32 and 32 seconds add up to attempts at 1, 3, 7, 15, 31, 63 and 95.
    // With a cap of 4 the waits are 1, 2, 4, 4, 4, which gives 1, 3, 7, 11, 15.
    for (const Case& c : {Case{32, {1, 3, 7, 15, 31, 63, 95}}, Case{4, {1, 3, 7, 11, 15}}}) {
        SCOPED_TRACE(c.cap);
        inner = std::make_shared<ScriptedLoader>();
        auto loader = std::make_shared<app::FileLoaderRestartOnError>(inner, c.cap);
        engine::CancellationTokenSource source;
        // The clock runs on from case to case, so attempt times are measured from here.
        const double start = Rt().Time();
        auto task = loader->Load(source.Token());

        // Half a second past the last expected attempt is enough for it to happen, but well short
        // of the next one, which is a full capped wait away.
        Rt().RunFor(c.attempts.back() + 0.5);
        std::vector<double> times;
        for (double t : inner->attemptTimes) times.push_back(t - start);
        ExpectTimes(times, c.attempts);
        EXPECT_TRUE(loader->IsLoading());
        EXPECT_FALSE(task.IsCompleted());

        source.Cancel();
        Rt().Step(Frame);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_THROW(task.GetResult(), engine::OperationCanceled);
    }
}

TEST_F(FileLoaderRestartOnErrorTest, ASuccessStillWaitsFirstAndALaterLoadKeepsTheGrownWait) {
    // The two failures differ in kind, yet both are retried. The wait of 4 s before the success at
    // 7 has grown to 8 s by the second Load, so that one makes its attempt at 7 + 8 = 15.
    inner->answers = {LoadStatus::ConnectionError, LoadStatus::DiskIsFull, LoadStatus::Success, LoadStatus::Success};
    auto loader = std::make_shared<app::FileLoaderRestartOnError>(inner);

    EXPECT_EQ(Await(loader->Load({})), LoadStatus::Success);
    // The times are compared without subtracting a start, so the clock must stand at zero when the
    // first Load begins.
    ExpectTimes(inner->attemptTimes, {1, 3, 7});
    EXPECT_FALSE(loader->IsLoading());

    EXPECT_EQ(Await(loader->Load({})), LoadStatus::Success);
    ExpectTimes(inner->attemptTimes, {1, 3, 7, 7 + 8});
}

TEST_F(FileLoaderRestartOnErrorTest, InProgressOfTheWrappedLoaderIsRetriedLikeAFailure) {
    inner->answers = {LoadStatus::InProgress, LoadStatus::Success};
    auto loader = std::make_shared<app::FileLoaderRestartOnError>(inner);
    EXPECT_EQ(Await(loader->Load({})), LoadStatus::Success);
    ExpectTimes(inner->attemptTimes, {1, 3});
}

TEST_F(FileLoaderRestartOnErrorTest, CancellingDuringAWaitEndsLoadWithACancellationFailure) {
    auto loader = std::make_shared<app::FileLoaderRestartOnError>(inner);
    engine::CancellationTokenSource source;
    auto task = loader->Load(source.Token());
    Rt().RunFor(2.0);  // first attempt at 1 s, now in the 2 s wait
    ASSERT_EQ(inner->attemptTimes.size(), 1u);
    ASSERT_TRUE(loader->IsLoading());

    source.Cancel();
    Rt().Step(Frame);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.GetResult(), engine::OperationCanceled);
    EXPECT_FALSE(loader->IsLoading()) << "the waiting flag is reset however the wait ends";
    // The next attempt would have come at 3 s. Running well past that shows that the cancelled
    // load leaves no retry behind.
    Rt().RunFor(10.0);
    EXPECT_EQ(inner->attemptTimes.size(), 1u);
}

TEST_F(FileLoaderRestartOnErrorTest, CancellingDuringAnAttemptReturnsCancel) {
    inner->holdUntilCanceled = true;
    auto loader = std::make_shared<app::FileLoaderRestartOnError>(inner);
    engine::CancellationTokenSource source;
    auto task = loader->Load(source.Token());
    // The attempt starts at 1 s and is held, so at 1.5 s the cancellation reaches the wrapped
    // loader and not a wait. Its Cancel answer is passed on and not retried.
    Rt().RunFor(1.5);
    ASSERT_EQ(inner->attemptTimes.size(), 1u);

    source.Cancel();
    EXPECT_EQ(Await(task), LoadStatus::Cancel);
    EXPECT_FALSE(loader->IsLoading());
}

TEST_F(FileLoaderRestartOnErrorTest, ASecondLoadWhileOneRunsReturnsInProgressAtOnce) {
    auto loader = std::make_shared<app::FileLoaderRestartOnError>(inner);
    engine::CancellationTokenSource source;
    auto first = loader->Load(source.Token());

    // No frame runs between the two calls, so the refusal must already be there when Load returns,
    // without a wait of its own.
    auto second = loader->Load({});
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.GetResult(), LoadStatus::InProgress);

    source.Cancel();
    Rt().Step(Frame);
    // The first load was still in its opening wait, untouched by the refused one, so it ends with
    // the exception.
    EXPECT_THROW(first.GetResult(), engine::OperationCanceled);
}

TEST_F(FileLoaderRestartOnErrorTest, ProgressOfTheWrappedLoaderPassesThroughUnchanged) {
    auto loader = std::make_shared<app::FileLoaderRestartOnError>(inner);
    std::vector<float> seen;
    loader->OnProgressUpdate().Subscribe([&](float value) { seen.push_back(value); });
    // The repeated 0.25 must arrive twice: the wrapper forwards values as they come and does not
    // filter out equal ones.
    inner->progress.Invoke(0.0f);
    inner->progress.Invoke(0.25f);
    inner->progress.Invoke(0.25f);
    EXPECT_THAT(seen, ElementsAre(0.0f, 0.25f, 0.25f));
}

}  // namespace

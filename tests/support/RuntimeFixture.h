#pragma once
// The manual-clock runtime every engine and app test runs on, with helpers to drive tasks.

#include <gtest/gtest.h>

#include <memory>

#include "engine/async/Task.h"
#include "engine/runtime/Runtime.h"
#include "test/support/AnalyticsCapture.h"
#include "test/support/LogCapture.h"

namespace test {

// One frame of the manual clock, as the tests step it.
inline constexpr double Frame = 1.0 / 60;

class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture() : runtime(std::make_unique<engine::Runtime>()) {}
    ~RuntimeFixture() override { runtime.reset(); }

    engine::Runtime& Rt() { return *runtime; }

    // Runs 60 fps frames until the task finishes (failing the test after `maxSeconds` of clock
    // time) and returns its result.
    template <typename T>
    decltype(auto) Await(engine::Task<T>& task, double maxSeconds = 600.0) {
        bool finished = runtime->RunUntil([&] { return task.IsCompleted(); }, maxSeconds);
        EXPECT_TRUE(finished) << "task did not finish within " << maxSeconds << " s of clock time";
        if (!finished) throw std::runtime_error("task did not finish");
        return task.GetResult();
    }
    template <typename T>
    decltype(auto) Await(engine::Task<T>&& task, double maxSeconds = 600.0) {
        engine::Task<T> owned = std::move(task);
        if constexpr (std::is_void_v<T>)
            Await(owned, maxSeconds);
        else
            return T(Await(owned, maxSeconds));
    }

    LogCapture log;
    AnalyticsCapture analytics;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace test

#pragma once
// Watching a started task so that its failure is logged and reported instead of passing
// unnoticed.

#include "engine/async/Task.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Log.h"

namespace app {

struct TaskExtensions {
    // Returns at once. When `task` ends with a failure, the failure is written to the log as an
    // error and reported to the analytics client as an unhandled exception. Success and
    // cancellation are ignored.
    template <typename T>
    static void DontIgnoreException(engine::Task<T>&& task) {
        engine::FireAndForget(Watch(std::move(task)));
    }

private:
    template <typename T>
    static engine::Task<> Watch(engine::Task<T> task) {
        co_await task.WhenCompleted();
        auto error = task.Exception();
        task.MarkObserved();
        if (error && !task.IsCanceled()) {
            engine::Log::Error(engine::Log::Describe(error));
            engine::Analytics::ReportException(error);
        }
    }
};

}  // namespace app

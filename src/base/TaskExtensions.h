#pragma once
// The one route by which the app reports a failure of its asynchronous work: written to the log
// as an exception and reported to the analytics client as an unhandled exception. Runs of pages,
// cards and widgets (PageWork) and tasks watched here both end in it.

#include <exception>

#include "engine/async/Task.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Analytics.h"

namespace app {

struct TaskExtensions {
    // Logs `failure` at the Exception level and reports it as an unhandled exception. Never
    // throws: it runs at the end of tasks.
    static void ReportFailure(const std::exception_ptr& failure) noexcept {
        try {
            engine::Log::Exception(failure);
            engine::Analytics::ReportException(failure);
        } catch (...) {
            // A log or client that fails has nowhere left to report to.
        }
    }

    // Returns at once. When `task` ends with a failure other than cancellation, the failure takes
    // the route of ReportFailure. Success and cancellation are ignored.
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
        if (error && !task.IsCanceled()) ReportFailure(error);
    }
};

}  // namespace app

#pragma once
// The awaitables of the engine. Every one of them resumes its coroutine on the main thread.
//
//   co_await Delay(ms, token)          engine timer, unscaled milliseconds
//   co_await NextFrame(token)          resumes in the next frame's Queue phase
//   co_await RunOnWorker(fn, token)    runs fn on the worker pool, returns its result
//   co_await WhenAll(a, b, ...)        waits for every task, then rethrows the first failure
//
// Cancellation: Delay ends at once when its token is cancelled; NextFrame checks its token when
// it resumes; RunOnWorker checks before it starts (a running function is never interrupted).
// All of them throw OperationCanceled, and all of them end with OperationCanceled when the
// runtime shuts down while they wait.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Exceptions.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace detail {

struct DelayState {
    std::coroutine_handle<> Handle;
    bool Finished = false;
    bool Canceled = false;
    uint64_t Timer = 0;
    CancellationRegistration Registration;
};

}  // namespace detail

class DelayAwaiter {
public:
    DelayAwaiter(double milliseconds, CancellationToken token)
        : _milliseconds(milliseconds), _token(std::move(token)) {}

    bool await_ready() const { return _token.IsCancellationRequested() || _milliseconds <= 0; }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume();

private:
    double _milliseconds;
    CancellationToken _token;
    std::shared_ptr<detail::DelayState> _state;
};

inline DelayAwaiter Delay(double milliseconds, CancellationToken token = {}) {
    return {milliseconds, std::move(token)};
}

class NextFrameAwaiter {
public:
    explicit NextFrameAwaiter(CancellationToken token) : _token(std::move(token)) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const;

private:
    CancellationToken _token;
    bool _aborted = false;
};

inline NextFrameAwaiter NextFrame(CancellationToken token = {}) { return NextFrameAwaiter(std::move(token)); }

namespace detail {

void EnqueueWorkerJob(std::function<void()> job, std::coroutine_handle<> resume);

template <typename R>
class WorkerAwaiter {
public:
    explicit WorkerAwaiter(std::function<R()> fn) : _fn(std::move(fn)) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        EnqueueWorkerJob(
            [this] {
                try {
                    if constexpr (std::is_void_v<R>)
                        _fn();
                    else
                        _result.emplace(_fn());
                } catch (...) {
                    _error = std::current_exception();
                }
            },
            handle);
    }
    R await_resume() {
        if (_error) std::rethrow_exception(_error);
        if constexpr (!std::is_void_v<R>) return std::move(*_result);
    }

private:
    std::function<R()> _fn;
    std::conditional_t<std::is_void_v<R>, char, std::optional<R>> _result{};
    std::exception_ptr _error;
};

}  // namespace detail

// Runs `fn` on a worker thread and resumes with its result (or its exception) on the main
// thread. `fn` must not touch the scene.
// GCC 12 destroys a lambda with an init-capture twice when it is a temporary inside the
// co_await expression (`co_await RunOnWorker([x = f()] {...})`): start the task in its own
// statement (`auto work = RunOnWorker(...); co_await work;`).
template <typename F, typename R = std::invoke_result_t<F>>
Task<R> RunOnWorker(F fn, CancellationToken token = {}) {
    token.ThrowIfCancellationRequested();
    if constexpr (std::is_void_v<R>)
        co_await detail::WorkerAwaiter<void>(std::function<void()>(std::move(fn)));
    else
        co_return co_await detail::WorkerAwaiter<R>(std::function<R()>(std::move(fn)));
}

namespace detail {

// Marks a finished task's failure as observed and keeps the first failure seen in `first`.
template <typename T>
void ObserveFailure(Task<T>& task, std::exception_ptr& first) {
    if (auto error = task.Exception()) {
        task.MarkObserved();
        if (!first) first = error;
    }
}

}  // namespace detail

// Waits until every task has finished, then rethrows the first failure in argument order.
// The failures of all the tasks count as observed. Results stay in the tasks (GetResult()).
// The tasks are the caller's, taken by reference so that their results stay where the caller
// reads them: they must outlive the returned task, which holds when it is awaited in the scope
// that owns them (`Task<> all = WhenAll(a, b); co_await all;`).
template <typename... Ts>
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): the caller's tasks, see above
Task<> WhenAll(Task<Ts>&... tasks) {
    (co_await tasks.WhenCompleted(), ...);
    std::exception_ptr first;
    (detail::ObserveFailure(tasks, first), ...);
    if (first) std::rethrow_exception(first);
}

template <typename T>
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): the caller's tasks, as above
Task<> WhenAll(std::vector<Task<T>>& tasks) {
    for (auto& task : tasks) co_await task.WhenCompleted();
    std::exception_ptr first;
    for (auto& task : tasks) detail::ObserveFailure(task, first);
    if (first) std::rethrow_exception(first);
}

}  // namespace engine

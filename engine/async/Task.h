#pragma once
// Task<T>: the engine's coroutine type.
//
// A task starts at once (it is "hot") and runs on the main thread until its first suspension.
// Awaiting a finished task continues synchronously; otherwise the awaiter is resumed, on the main
// thread, when the task finishes. A task keeps its own result until someone takes it.
//
// States of one task:
//   Running    -- created; the body runs or is suspended in an await
//   Completed  -- the body returned (value stored) or threw (exception stored)
//   Observed   -- the result was taken by an await, GetResult() or WhenAll
// A task object destroyed while Running detaches: the coroutine keeps running and frees itself
// when it finishes. A task that completes with a failure nobody observed -- because it was
// detached, handed to FireAndForget, or destroyed unobserved -- is reported once to the log and
// the analytics client, unless the failure is a cancellation (OperationCanceled).
//
// Only one coroutine may await a task, and only the main thread touches tasks.

#include <cassert>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

bool IsCancellation(const std::exception_ptr& error);
// Writes a failure nobody awaited to the log of unobserved errors and reports it to analytics.
void ReportUnobservedFailure(const std::exception_ptr& error);

class PromiseBase {
public:
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            PromiseBase& promise = self.promise();
            promise.Done = true;
            if (promise.Continuation) return promise.Continuation;
            if (promise.Detached) {
                promise.ReportIfUnobserved();
                self.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { Error = std::current_exception(); }

    void ReportIfUnobserved() {
        if (Error && !Observed) {
            Observed = true;
            if (!IsCancellation(Error)) ReportUnobservedFailure(Error);
        }
    }

    std::coroutine_handle<> Continuation;
    std::exception_ptr Error;
    bool Done = false;
    bool Detached = false;
    bool Observed = false;
};

template <typename T>
class ValuePromise : public PromiseBase {
public:
    template <typename U = T>
    void return_value(U&& value) {
        Value.emplace(std::forward<U>(value));
    }
    T Take() {
        Observed = true;
        if (Error) std::rethrow_exception(Error);
        return std::move(Value).value();  // a finished task without an error has its value
    }
    std::optional<T> Value;
};

class VoidPromise : public PromiseBase {
public:
    void return_void() noexcept {}
    void Take() {
        Observed = true;
        if (Error) std::rethrow_exception(Error);
    }
};

}  // namespace detail

template <typename T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : std::conditional_t<std::is_void_v<T>, detail::VoidPromise, detail::ValuePromise<T>> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    // A default-constructed or moved-from task holds no coroutine.
    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsCompleted() const { return _handle && _handle.promise().Done; }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !_handle.promise().Error; }
    bool IsCanceled() const { return IsCompleted() && detail::IsCancellation(_handle.promise().Error); }
    bool IsFaulted() const { return IsCompleted() && _handle.promise().Error && !IsCanceled(); }
    // The stored failure of a completed task (null while running or after success). Does not
    // count as observing it.
    std::exception_ptr Exception() const { return IsCompleted() ? _handle.promise().Error : nullptr; }

    // The result of a completed task; rethrows its failure. Takes the value out.
    decltype(auto) GetResult() {
        assert(IsCompleted() && "GetResult() on a task that has not finished");
        return _handle.promise().Take();
    }

    // Marks a stored failure as seen, so that destroying the task reports nothing.
    void MarkObserved() {
        if (_handle) _handle.promise().Observed = true;
    }

    // Lets the coroutine run on without an owner; see the class comment. Use FireAndForget.
    void Detach() { Release(); }

    auto operator co_await() noexcept {
        struct Awaiter {
            Handle handle;
            bool await_ready() const noexcept { return handle.promise().Done; }
            void await_suspend(std::coroutine_handle<> awaiting) const noexcept {
                assert(!handle.promise().Continuation && "a task can be awaited by one coroutine only");
                handle.promise().Continuation = awaiting;
            }
            decltype(auto) await_resume() const { return handle.promise().Take(); }
        };
        assert(_handle && "awaiting an empty task");
        return Awaiter{_handle};
    }

    // Awaits completion without taking the result and without rethrowing.
    auto WhenCompleted() noexcept {
        struct Awaiter {
            Handle handle;
            bool await_ready() const noexcept { return handle.promise().Done; }
            void await_suspend(std::coroutine_handle<> awaiting) const noexcept {
                handle.promise().Continuation = awaiting;
            }
            void await_resume() const noexcept { handle.promise().Continuation = nullptr; }
        };
        assert(_handle && "awaiting an empty task");
        return Awaiter{_handle};
    }

private:
    explicit Task(Handle handle) : _handle(handle) {}

    void Release() {
        if (!_handle) return;
        auto& promise = _handle.promise();
        if (promise.Done) {
            promise.ReportIfUnobserved();
            _handle.destroy();
        } else {
            promise.Detached = true;
        }
        _handle = {};
    }

    Handle _handle;
};

template <typename T>
Task<std::decay_t<T>> FromResult(T value) {
    co_return value;
}

inline Task<> CompletedTask() { co_return; }

template <typename T = void>
Task<T> FromException(std::exception_ptr error) {
    std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        co_return T{};
    else
        co_return;
}

// Hands a task over to run on without an owner. A failure other than cancellation is written to
// the log of unobserved errors and reported to the analytics client, exactly once.
template <typename T>
void FireAndForget(Task<T>&& task) {
    task.Detach();
}

}  // namespace engine

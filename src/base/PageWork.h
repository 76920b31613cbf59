#pragma once
// PageWork: the asynchronous work of one page, card or widget -- a load, a refresh, a download --
// with the owner's cancellation source and the failure rules in one place.
//
// States:
//   Idle     no run; IsRunning() is false
//   Running  the newest run started by Start or Run goes on; its cancellation source is held here
// Transitions:
//   Start/Run  Idle or Running -> Running: the body is called at once with a fresh token (tasks
//              are hot, so it runs up to its first await before Start returns). What happens to a
//              run still going depends on the work's NewRun, chosen at construction:
//                CancelsRunning  (the default) it is cancelled first: one run at a time
//                RunsBeside      it goes on beside the new one and may still finish (a picture or
//                                a text of which the last to arrive wins); it is no longer the
//                                newest, so IsRunning() follows the new run alone
//   Cancel     Running -> Idle: every run still going is cancelled; each ends quietly
//   the newest run ends (any way)  Running -> Idle; an older run that ends changes no state
//   destruction  as Cancel
//
// A run ends one of three ways. It succeeds; or it is cancelled (an `OperationCanceled` from
// below): it ends silently; or it fails: the failure is written to the log as an exception and
// reported to the analytics client as an unhandled exception, once, here (TaskExtensions). The
// task Start returns never fails, so whoever awaits or inspects it learns only when the run is
// over; for a body with a result it carries the result, or nothing when the run was cancelled or
// failed. An owner with a failed look of its own (a broken picture, a search that is
// unavailable) gives the work a handler (SetOnFailed), called after the report when the newest
// run failed without having been cancelled.
//
// The owner: the body gets a WorkOwner -- the owner held weakly (a std::weak_ptr for pages and
// cards, an engine::Ref for components) together with the run's token. After every await the
// body asks it for the owner; it answers null once the owner is gone or the run was cancelled,
// so a late result touches nothing and keeps nothing alive. A body that needs the owner
// throughout holds the shared pointer Get() gave it only as long as it must.
//
// The body is a function (a static member, usually) called as body(owner, args...); `args` are
// copied into the run. It must not be a capturing lambda: the lambda would be gone while its
// coroutine still runs.
//
// Main thread only.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/TaskExtensions.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Ref.h"

namespace app {

// The owner of a run, as its body sees it: Get() is the owner while it lives and the run was not
// cancelled, null otherwise.
template <typename Handle>
class WorkOwner;

template <typename T>
class WorkOwner<std::weak_ptr<T>> {
public:
    WorkOwner(std::weak_ptr<T> owner, engine::CancellationToken token)
        : _owner(std::move(owner)), _token(std::move(token)) {}

    std::shared_ptr<T> Get() const { return _token.IsCancellationRequested() ? nullptr : _owner.lock(); }
    const engine::CancellationToken& Token() const { return _token; }

private:
    std::weak_ptr<T> _owner;
    engine::CancellationToken _token;
};

template <typename T>
class WorkOwner<engine::Ref<T>> {
public:
    WorkOwner(engine::Ref<T> owner, engine::CancellationToken token) : _owner(owner), _token(std::move(token)) {}

    T* Get() const { return _token.IsCancellationRequested() ? nullptr : _owner.Get(); }
    const engine::CancellationToken& Token() const { return _token; }

private:
    engine::Ref<T> _owner;
    engine::CancellationToken _token;
};

class PageWork {
public:
    // What a new run does to a run still going.
    enum class NewRun { CancelsRunning, RunsBeside };

    explicit PageWork(NewRun newRun = NewRun::CancelsRunning) : _newRun(newRun) {}
    ~PageWork() { Cancel(); }
    PageWork(const PageWork&) = delete;
    PageWork& operator=(const PageWork&) = delete;

    // Cancels the running run, if any (or, for RunsBeside, lets it go on as an older run), and
    // starts body(WorkOwner{owner, token}, args...). The returned task completes when this run
    // ends and never fails: Task<> for a body of Task<>, Task<std::optional<R>> (nothing when
    // cancelled or failed) for a body of Task<R>.
    template <typename Handle, typename Body, typename... Args>
    [[nodiscard]] auto Start(Handle owner, Body body, Args... args) {
        if (_newRun == NewRun::CancelsRunning)
            Cancel();
        else if (_slot->Running)
            _slot->Older.push_back(std::exchange(_slot->Running, nullptr));
        auto source = std::make_shared<engine::CancellationTokenSource>();
        _slot->Running = source;
        WorkOwner<Handle> held(std::move(owner), source->Token());
        return Watch(body(std::move(held), std::move(args)...), _slot, std::move(source));
    }

    // Start, fire-and-forget.
    template <typename Handle, typename Body, typename... Args>
    void Run(Handle owner, Body body, Args... args) {
        engine::FireAndForget(Start(std::move(owner), body, std::move(args)...));
    }

    // Whether the newest run goes on.
    bool IsRunning() const { return _slot->Running != nullptr; }

    // Called on the main thread, after the failure was reported, when the newest run failed and
    // was not cancelled (an older or a cancelled run's failure is reported only). The handler
    // is kept here and goes with this work, so it may hold its owner bare. Applies from the next
    // run's end.
    void SetOnFailed(std::function<void()> handler) { _slot->OnFailed = std::move(handler); }

    // Cancels every run still going; each ends silently. Idempotent.
    void Cancel() {
        std::vector<std::shared_ptr<engine::CancellationTokenSource>> older = std::exchange(_slot->Older, {});
        for (const auto& run : older) run->Cancel();
        if (std::shared_ptr<engine::CancellationTokenSource> running = std::exchange(_slot->Running, nullptr))
            running->Cancel();
    }

private:
    // The sources of the runs still going: the newest, and the older ones a RunsBeside work let
    // go on. Shared with the runs, which outlive this object when their owner goes first; a run
    // forgets its own source at its end, and only its own.
    struct Slot {
        std::shared_ptr<engine::CancellationTokenSource> Running;
        std::vector<std::shared_ptr<engine::CancellationTokenSource>> Older;
        std::function<void()> OnFailed;
    };

    static void Finish(const std::weak_ptr<Slot>& weakSlot,
                       const std::shared_ptr<engine::CancellationTokenSource>& source,
                       const std::exception_ptr& failure) {
        std::shared_ptr<Slot> slot = weakSlot.lock();
        const bool newest = slot && slot->Running == source;
        if (slot) {
            if (newest) slot->Running = nullptr;
            std::erase(slot->Older, source);
        }
        if (!failure) return;
        TaskExtensions::ReportFailure(failure);
        if (newest && slot->OnFailed && !source->IsCancellationRequested()) {
            std::function<void()> handler = slot->OnFailed;  // the handler may replace itself
            try {
                handler();
            } catch (...) {
                TaskExtensions::ReportFailure(std::current_exception());
            }
        }
    }

    static engine::Task<> Watch(engine::Task<> run, std::weak_ptr<Slot> slot,
                                std::shared_ptr<engine::CancellationTokenSource> source) {
        std::exception_ptr failure;
        try {
            co_await run;
        } catch (const engine::OperationCanceled&) {
            // Cancelled: the run ends silently.
        } catch (...) {
            failure = std::current_exception();
        }
        Finish(slot, source, failure);
    }

    template <typename R>
    static engine::Task<std::optional<R>> Watch(engine::Task<R> run, std::weak_ptr<Slot> slot,
                                                std::shared_ptr<engine::CancellationTokenSource> source) {
        std::optional<R> result;
        std::exception_ptr failure;
        try {
            result.emplace(co_await run);
        } catch (const engine::OperationCanceled&) {
            // Cancelled: the run ends silently, without a result.
        } catch (...) {
            failure = std::current_exception();
        }
        Finish(slot, source, failure);
        // A run cancelled after its body returned has no result either.
        if (source->IsCancellationRequested()) result.reset();
        co_return result;
    }

    NewRun _newRun;
    std::shared_ptr<Slot> _slot = std::make_shared<Slot>();
};

}  // namespace app

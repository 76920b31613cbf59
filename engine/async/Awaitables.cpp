/*
 * Suspends coroutines on a runtime timer, the next-frame list or a worker job, and resumes each
 * one through its handle. A delay shares one heap state between its timer and its cancellation
 * callback: whichever runs first sets Finished, so the handle is resumed only once. The other two
 * waits have a single resumer and need no such flag.
 */
#include "engine/async/Awaitables.h"

namespace engine {

void DelayAwaiter::await_suspend(std::coroutine_handle<> handle) {
    Runtime& runtime = Runtime::Current();
    _state = std::make_shared<detail::DelayState>();
    _state->Handle = handle;
    std::weak_ptr<detail::DelayState> weak = _state;
    auto state = _state;
    // Runtime time is in seconds: at 2.0, a 250 ms delay is due at 2.25.
    state->Timer = runtime.AddTimer(runtime.Time() + _milliseconds / 1000.0, [state](WaitOutcome outcome) {
        if (state->Finished) return;
        state->Finished = true;
        state->Canceled = outcome == WaitOutcome::Aborted;
        state->Handle.resume();
    });
    // The token may be cancelled on any thread; the resumption always goes through the queue.
    // The callback holds the state weakly: the registration lives inside the state.
    state->Registration = _token.Register([weak, &runtime] {
        // A token cancelled since await_ready makes Register call this immediately, so posting
        // puts the resumption after Registration has been assigned.
        runtime.Post([weak, &runtime] {
            auto alive = weak.lock();
            if (!alive || alive->Finished) return;
            alive->Finished = true;
            alive->Canceled = true;
            runtime.CancelTimer(alive->Timer);
            alive->Handle.resume();
        });
    });
}

void DelayAwaiter::await_resume() {
    if (_state) _state->Registration.Dispose();
    // _state is null when await_ready skipped the suspension, so the token is read again here.
    if ((_state && _state->Canceled) || _token.IsCancellationRequested()) throw OperationCanceled();
}

void NextFrameAwaiter::await_suspend(std::coroutine_handle<> handle) {
    Runtime::Current().AddNextFrame([this, handle](WaitOutcome outcome) {
        // Stored before resuming, because the resumed coroutine reads it and may then destroy this
        // awaiter.
        _aborted = outcome == WaitOutcome::Aborted;
        handle.resume();
    });
}

void NextFrameAwaiter::await_resume() const {
    if (_aborted) throw OperationCanceled();
    _token.ThrowIfCancellationRequested();
}

namespace detail {

void EnqueueWorkerJob(std::function<void()> job, std::coroutine_handle<> resume) {
    Runtime& runtime = Runtime::Current();
    runtime.Workers().Enqueue([job = std::move(job), resume, &runtime] {
        job();
        runtime.Post([resume] { resume.resume(); });
    });
}

}  // namespace detail
}  // namespace engine

/*
 * Advances the clock and runs the phases of a frame over the scene, the queue, the timers and the
 * registered hooks. Step settles the time first and then calls RunFrame; RunFor, RunUntil and
 * RunOnDemand are loops around Step that differ in when they stop and how they pass idle time.
 * Timers, hooks and next-frame waits are kept without a lock and belong to the main thread, while
 * posts and frame requests may come from other threads.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>

#include "engine/base/BackgroundWork.h"
#include "engine/base/Guard.h"
#include "engine/core/Exceptions.h"

namespace engine {
namespace {
Runtime* g_runtime = nullptr;
}

Runtime::Runtime(RuntimeOptions options)
    : _options(options),
      _mainThread(std::this_thread::get_id()),
      _scene(std::make_unique<Scene>()),
      _workers(std::make_unique<ThreadPool>(options.WorkerThreads)),
      _lastRealFrame(std::chrono::steady_clock::now()) {
    if (g_runtime) throw InvalidOperationException("Only one engine::Runtime may exist at a time");
    _scene->MakeCurrent();
    _queue.SetOnPosted([this] { Wake(); });
    g_runtime = this;
}

Runtime::~Runtime() {
    // Cleared first, so that actions posted during Shutdown no longer call into the host.
    // g_runtime stays set until the end, because callbacks that unwind may still ask for
    // Current().
    SetWakeHandler(nullptr);
    Shutdown();
    g_runtime = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_runtime) throw InvalidOperationException("No engine::Runtime exists");
    return *g_runtime;
}

bool Runtime::HasCurrent() { return g_runtime != nullptr; }

void Runtime::SetTimeScale(float scale) {
    scale = std::max(0.0f, scale);
    if (scale == _timeScale) return;
    _timeScale = scale;
    RequestFrame();
}

void Runtime::Step(double seconds) {
    double delta = -1;
    if (_options.Clock == ClockKind::Real) {
        auto now = std::chrono::steady_clock::now();
        seconds = std::chrono::duration<double>(now - _lastRealFrame).count();
        _lastRealFrame = now;
        // With a limit of 0.02 and a sleep of 10 s, _time moves on by 10 while _deltaTime becomes
        // 0.02. The limit serves one frame and is then reset to -1, which means none.
        if (_nextDeltaLimit >= 0) delta = std::min(std::max(0.0, seconds), _nextDeltaLimit);
        _nextDeltaLimit = -1;
    } else if (_options.SettleWorkersEachFrame) {
        // Bounded, so that a stuck copy shows as a slow run rather than a hang.
        BackgroundWork::WaitIdle(std::chrono::seconds(30));
        _workers->WaitIdle();
    }
    // Time follows the clock; an idle gap is left out of the frame's delta (see LimitNextDelta).
    _time += std::max(0.0, seconds);
    _deltaTime = delta >= 0 ? delta : std::max(0.0, seconds);
    _scaledTime += _deltaTime * _timeScale;
    // Cleared before the frame runs, so that a request made during the frame survives and asks for
    // the following one.
    _frameRequested.store(false, std::memory_order_relaxed);
    while (!_frameTimes.empty() && *_frameTimes.begin() <= _time + 1e-9) _frameTimes.erase(_frameTimes.begin());
    RunFrame();
}

void Runtime::RunFor(double seconds, double frameSeconds) {
    // The tolerance keeps rounding from adding a sliver of a frame at the end. With 0.25 s and
    // frames of 0.1 the steps are 0.1, 0.1 and 0.05.
    double end = _time + seconds - 1e-9;
    while (_time < end) Step(std::min(frameSeconds, std::max(0.0, end - _time + 1e-9)));
}

bool Runtime::RunUntil(const std::function<bool()>& done, double maxSeconds, double frameSeconds) {
    double end = _time + maxSeconds;
    while (!done()) {
        if (_time >= end) return false;
        // Give worker threads a moment when nothing is queued, so that a test waiting for a
        // worker does not burn simulated time faster than the worker can finish.
        if (_queue.IsEmpty()) _queue.WaitForWork(std::chrono::milliseconds(2));
        Step(frameSeconds);
    }
    return true;
}

void Runtime::RunOnDemand(double seconds, double frameSeconds) {
    if (_options.Clock != ClockKind::Manual)
        throw InvalidOperationException("Runtime::RunOnDemand runs on the manual clock only");
    const double end = _time + std::max(0.0, seconds);
    while (_time < end - 1e-9) {
        if (HasWorkNow()) {
            Step(std::min(frameSeconds, end - _time));
            continue;
        }
        const std::optional<double> deadline = NextDeadline();
        if (!deadline || *deadline > end + 1e-9) break;
        // The sleep is no frame time: it passes before the frame that the deadline wakes.
        const double frame = std::min(frameSeconds, std::max(0.0, *deadline - _time));
        // A deadline at 5.0 with _time at 0 and frames of 0.1 puts the clock at 4.9; Step(0.1)
        // then arrives at 5.0, where the timer is due.
        _time = std::max(_time, *deadline - frame);
        Step(frame);
    }
    _time = std::max(_time, end);
}

uint64_t Runtime::AddTimer(double dueTime, std::function<void(WaitOutcome)> callback) {
    uint64_t id = _nextTimerId++;
    // The id in the key keeps timers with the same due time apart and runs them in the order they
    // were added. _timerDue leads from an id back to its due time, so that CancelTimer can rebuild
    // the key; both maps must change together.
    _timers.emplace(std::make_pair(dueTime, id), std::move(callback));
    _timerDue.emplace(id, dueTime);
    return id;
}

bool Runtime::CancelTimer(uint64_t id) {
    auto it = _timerDue.find(id);
    if (it == _timerDue.end()) return false;
    _timers.erase({it->second, id});
    _timerDue.erase(it);
    return true;
}

void Runtime::RequestFrame() {
    if (!_frameRequested.exchange(true, std::memory_order_relaxed)) Wake();
}

void Runtime::RequestFrameAt(double time) {
    if (time <= _time) {
        RequestFrame();
        return;
    }
    // One entry per distinct time: a caret asking every frame for the same blink adds nothing.
    _frameTimes.insert(time);
}

void Runtime::Wake() {
    std::function<void()> wake;
    {
        std::lock_guard lock(_wakeMutex);
        // Copied out so that the handler runs without the lock and may itself call SetWakeHandler.
        wake = _wake;
    }
    if (wake) wake();
}

void Runtime::SetWakeHandler(std::function<void()> handler) {
    std::lock_guard lock(_wakeMutex);
    _wake = std::move(handler);
}

double Runtime::Now() const {
    if (_options.Clock == ClockKind::Manual) return _time;
    // On the real clock _time stands still between frames, so the wall time since the last Step is
    // added. Without it HasWorkNow would not notice a timer that fell due while the host slept.
    return _time + std::chrono::duration<double>(std::chrono::steady_clock::now() - _lastRealFrame).count();
}

bool Runtime::HasWorkNow() const {
    if (_frameRequested.load(std::memory_order_relaxed) || !_nextFrame.empty() || !_pendingFocus.empty() ||
        !_queue.IsEmpty())
        return true;
    auto deadline = NextDeadline();
    return deadline && *deadline <= Now() + 1e-9;
}

std::optional<double> Runtime::NextDeadline() const {
    std::optional<double> next;
    if (!_timers.empty()) next = _timers.begin()->first.first;
    if (!_frameTimes.empty() && (!next || *_frameTimes.begin() < *next)) next = *_frameTimes.begin();
    return next;
}

void Runtime::AddNextFrame(std::function<void(WaitOutcome)> callback) { _nextFrame.push_back(std::move(callback)); }

int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    int id = _nextHookId++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Runtime::RemovePhaseHook(int id) {
    std::erase_if(_hooks, [id](const Hook& h) { return h.Id == id; });
}

void Runtime::QueueFocusChange(bool hasFocus) { _pendingFocus.push_back(hasFocus); }

void Runtime::RunHooks(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    auto hooks = _hooks;
    for (auto& hook : hooks)
        if (hook.Phase == phase) RunGuarded("frame phase hook", hook.Fn);
}

void Runtime::RunQueuePhase(std::vector<std::function<void(WaitOutcome)>>& nextFrame) {
    _queue.Drain();
    for (auto& callback : nextFrame) RunGuarded("next-frame wait", [&] { callback(WaitOutcome::Due); });
    _queue.Drain();
    // Timers that come due while this loop runs (added with a due time in the past) run too.
    while (!_timers.empty() && _timers.begin()->first.first <= _time + 1e-9) {
        // Taken out of both maps before the callback runs, so that the callback may add or cancel
        // timers; cancelling its own id returns false.
        auto node = _timers.extract(_timers.begin());
        _timerDue.erase(node.key().second);
        RunGuarded("timer", [&] { node.mapped()(WaitOutcome::Due); });
        _queue.Drain();
    }
}

void Runtime::RunFrame() {
    _inFrame = true;
    ++_frameCount;
    // Taken at the start of the frame, so that waits added from here on, even by these callbacks,
    // land in the next frame.
    auto nextFrame = std::move(_nextFrame);
    _nextFrame.clear();

    // 1. Input
    auto focus = std::move(_pendingFocus);
    _pendingFocus.clear();
    for (bool hasFocus : focus) {
        _hasFocus = hasFocus;
        _scene->BroadcastApplicationFocus(hasFocus);
        RunGuarded("focus event", [&] { OnApplicationFocusChanged.Invoke(hasFocus); });
    }
    RunHooks(FramePhase::Input);
    // 2. Update
    _scene->RunUpdate();
    // 3. Queue
    RunQueuePhase(nextFrame);
    // 4. LateUpdate
    _scene->RunLateUpdate();
    // 5-8.
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Physics);
    RunHooks(FramePhase::Render);
    // 9. Destroy
    _scene->DestroyPending();
    _inFrame = false;
}

// Ends every wait so that suspended coroutines unwind (their awaits throw OperationCanceled)
// and free themselves, then destroys the scene. Loops because unwinding code may start waits.
void Runtime::Shutdown() {
    _shuttingDown = true;
    for (int round = 0; round < 1000; ++round) {
        _workers->WaitIdle();
        _queue.Drain();
        // Moved out so that callbacks which start new waits fill the emptied members, left for the
        // next round, and not the containers being iterated.
        auto timers = std::move(_timers);
        _timers.clear();
        _timerDue.clear();
        auto nextFrame = std::move(_nextFrame);
        _nextFrame.clear();
        for (auto& [key, callback] : timers) RunGuarded("timer", [&] { callback(WaitOutcome::Aborted); });
        for (auto& callback : nextFrame) RunGuarded("next-frame wait", [&] { callback(WaitOutcome::Aborted); });
        _queue.Drain();
        if (round == 0) _scene->Clear();
        if (_timers.empty() && _nextFrame.empty() && _queue.IsEmpty()) {
            // A job still running may post after the check above, so the workers are waited for
            // and the queue is looked at once more.
            _workers->WaitIdle();
            if (_queue.IsEmpty()) break;
        }
    }
    // The pool goes first, so that no job can post after the last Drain; the scene goes last
    // because those actions may still use it.
    _workers.reset();
    _queue.Drain();
    _scene.reset();
}

}  // namespace engine

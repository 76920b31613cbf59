#pragma once
// Runtime: the engine's frame loop and everything that belongs to one run -- the scene, the
// clock, timers, the main-thread queue and the worker pool.
//
// One frame, always in this order:
//   1. Input        pending input events (pointer, back key, focus, text)   [phase hooks]
//   2. Update       Start (once) and Update of every active component
//   3. Queue        queued main-thread actions, one-frame waits from the previous frame,
//                   due timers -- this is where async continuations resume
//   4. LateUpdate   LateUpdate of every active component
//   5. Tweens, 6. Layout, 7. Physics, 8. Render                            [phase hooks]
//   9. Destroy      deferred destruction of everything Destroy was called on
//
// The clock is real (the window) or manual (headless runs and tests: Step(seconds) advances it
// and runs exactly one frame). Timers and Delay use unscaled time; the time scale only affects
// scaled time (tweens). Only one runtime exists at a time; it is Runtime::Current().
//
// Frames on demand. A host with a real clock runs a frame only when there is something to do
// and sleeps otherwise. The runtime keeps what it needs to decide:
//   RequestFrame()      any thread: something changed or is in motion (a tween running, a scroll
//                       gliding, particles alive, a finished worker); the next frame runs soon.
//                       Wakes a sleeping host.
//   RequestFrameAt(t)   main thread: a frame at clock time t (a caret that blinks, a toast that
//                       times out without a timer of its own).
//   HasWorkNow()        whether the next frame should run at once: a request, a queued action, a
//                       one-frame wait, a focus change or a due timer or deadline.
//   NextDeadline()      the earliest timer or requested time, for the host's timed sleep.
// Posting to the main-thread queue from any thread counts as a request and wakes the host too.
// Whatever waits on the clock must be one of these -- a timer (Delay), a RequestFrameAt, or a
// RequestFrame every frame while it moves -- or a window at rest never runs its frame: a countdown
// that adds up DeltaTime() in Update stops while nothing else moves. Things that count time do so
// from Time(), not by adding up deltas: the frame that ends a sleep is one frame long
// (LimitNextDelta).
// The manual clock ignores all this: each Step is a frame, as before. RunOnDemand plays a
// window's frames on demand on the manual clock, for tests of the above.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

namespace engine {

enum class ClockKind { Real, Manual };

enum class FramePhase { Input, Tweens, Layout, Physics, Render };

// How a timer or one-frame wait ends: it came due, or the runtime shut down first.
enum class WaitOutcome { Due, Aborted };

struct RuntimeOptions {
    ClockKind Clock = ClockKind::Manual;
    unsigned WorkerThreads = 0;  // 0: one per core, at least 2
    // Manual clock only: before each frame, wait until the worker pool and the background work
    // (BackgroundWork.h) are idle, so that work handed to other threads finishes within the
    // frame that started it. Headless runs and tours turn it on to be deterministic; tests keep
    // it off and wait explicitly.
    bool SettleWorkersEachFrame = false;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Throws InvalidOperationException when no runtime exists.
    static Runtime& Current();
    static bool HasCurrent();

    // ---- frames ----------------------------------------------------------------------------
    // Manual clock: advances time by `seconds` (unscaled) and runs one frame.
    // Real clock: runs one frame; `seconds` is ignored and the elapsed wall time is used.
    void Step(double seconds);
    // Manual clock: runs frames of `frameSeconds` until `seconds` have passed.
    void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);
    // Runs frames (manual: of `frameSeconds`) until `done()` holds or `maxSeconds` of clock time
    // passed; between frames it waits briefly for worker results instead of spinning. Returns
    // whether `done()` held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60.0, double frameSeconds = 1.0 / 60.0);
    // Manual clock: `seconds` of clock time as a window at rest spends them. While HasWorkNow()
    // holds it runs frames of `frameSeconds`; otherwise the clock jumps to the next deadline (the
    // sleep) and one frame, at most `frameSeconds` long, runs there; with no deadline before the
    // end the run ends asleep. Throws InvalidOperationException on the real clock, whose host
    // sleeps for real.
    void RunOnDemand(double seconds, double frameSeconds = 1.0 / 60.0);
    uint64_t FrameCount() const { return _frameCount; }
    bool IsInFrame() const { return _inFrame; }

    // ---- time (seconds) --------------------------------------------------------------------
    double Time() const { return _time; }              // unscaled, since the runtime started
    double ScaledTime() const { return _scaledTime; }  // advances by delta * time scale
    double DeltaTime() const { return _deltaTime; }    // unscaled length of this frame
    double ScaledDeltaTime() const { return _deltaTime * _timeScale; }
    float TimeScale() const { return _timeScale; }
    // 0 pauses scaled time (tweens) but not timers. Negative values are clamped to 0. A change
    // asks for a frame, so that paused tweens move again in a window at rest.
    void SetTimeScale(float scale);
    ClockKind Clock() const { return _options.Clock; }

    // ---- scheduling ------------------------------------------------------------------------
    MainThreadQueue& Queue() { return _queue; }
    ThreadPool& Workers() { return *_workers; }
    // Any thread: runs `action` on the main thread in the next Queue phase.
    void Post(std::function<void()> action) { _queue.Post(std::move(action)); }
    // Main thread. `callback` runs once, in the Queue phase of the first frame whose time is at
    // or past `dueTime` (or with Aborted at shutdown). Returns an id for CancelTimer.
    uint64_t AddTimer(double dueTime, std::function<void(WaitOutcome)> callback);
    // Returns false when the timer already ran or never existed.
    bool CancelTimer(uint64_t id);
    // Main thread. `callback` runs in the Queue phase of the next frame.
    void AddNextFrame(std::function<void(WaitOutcome)> callback);
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    bool IsShuttingDown() const { return _shuttingDown; }
    size_t PendingTimerCount() const { return _timers.size(); }

    // ---- frames on demand ------------------------------------------------------------------
    // Any thread. Asks for another frame; cheap enough to call every frame from a running
    // animation. Calls the wake handler when one is set.
    void RequestFrame();
    // Main thread. Asks for a frame once the clock reaches `time` (seconds, Time()'s clock).
    void RequestFrameAt(double time);
    // Main thread. Whether a frame should run now; see the top of this file.
    bool HasWorkNow() const;
    // Main thread. The earliest timer due time or requested frame time still ahead; none when
    // nothing waits on the clock.
    std::optional<double> NextDeadline() const;
    // Clock time as it is now: Time() plus the wall time since the last frame (real clock); the
    // manual clock's Time() otherwise.
    double Now() const;
    // Called from any thread (without locks held) after RequestFrame or a post to the queue, so
    // that a host sleeping in its event wait wakes up. Set by the host; null clears.
    void SetWakeHandler(std::function<void()> handler);
    // Real clock: the next frame's DeltaTime is at most `seconds`, however long the host slept;
    // Time() still follows the wall clock, so timers keep their due times. An idle gap is no
    // animation time: a tween started by the input that woke the host begins at its start.
    void LimitNextDelta(double seconds) { _nextDeltaLimit = seconds; }

    // ---- scene and phases ------------------------------------------------------------------
    Scene& GetScene() { return *_scene; }
    // Registers work for a phase; hooks run in registration order. Returns an id for removal.
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);
    // Queues a focus change for the next Input phase (the window back end and tour scripts
    // call it); components then get OnApplicationFocus and OnApplicationFocusChanged fires.
    void QueueFocusChange(bool hasFocus);
    Event<bool> OnApplicationFocusChanged;
    bool HasFocus() const { return _hasFocus; }

private:
    void RunFrame();
    void RunQueuePhase(std::vector<std::function<void(WaitOutcome)>>& nextFrame);
    void RunHooks(FramePhase phase);
    void Wake();
    void Shutdown();

    RuntimeOptions _options;
    std::thread::id _mainThread;
    std::unique_ptr<Scene> _scene;
    MainThreadQueue _queue;
    std::unique_ptr<ThreadPool> _workers;

    double _time = 0;
    double _scaledTime = 0;
    double _deltaTime = 0;
    float _timeScale = 1.0f;
    uint64_t _frameCount = 0;
    bool _inFrame = false;
    bool _shuttingDown = false;
    std::chrono::steady_clock::time_point _lastRealFrame;

    uint64_t _nextTimerId = 1;
    std::map<std::pair<double, uint64_t>, std::function<void(WaitOutcome)>> _timers;
    std::unordered_map<uint64_t, double> _timerDue;
    std::vector<std::function<void(WaitOutcome)>> _nextFrame;

    struct Hook {
        int Id;
        FramePhase Phase;
        std::function<void()> Fn;
    };
    std::vector<Hook> _hooks;
    int _nextHookId = 1;

    std::vector<bool> _pendingFocus;
    bool _hasFocus = true;

    std::atomic<bool> _frameRequested{false};
    std::set<double> _frameTimes;  // RequestFrameAt times still ahead
    std::mutex _wakeMutex;
    std::function<void()> _wake;
    double _nextDeltaLimit = -1;  // < 0: none
};

}  // namespace engine

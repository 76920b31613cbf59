#pragma once
// A queue into which any thread can post an action that must run on the main thread. The
// component drains it once per frame in its Update; a post asks for that frame.
//
// The queue's mutex is held only to append and to move the queued actions out, so actions never
// run under the lock and may post new actions, which run in the next frame. The empty flag is
// read without the lock as a fast path: a frame with nothing posted takes no lock, and a post
// racing with that read is picked up in the next frame.

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Component.h"

namespace app {

class EventExecutorInUpdate : public engine::Component {
public:
    // Any thread. An empty action (a function object with no target) is skipped when the
    // queue is drained.
    static void ExecuteInUpdate(std::function<void()> action);

    void Update() override;

private:
    static std::mutex& QueueLock();
    static std::deque<std::function<void()>>& EventsQueue();
    static inline std::atomic<bool> _adEventsQueueEmpty{true};
};

}  // namespace app

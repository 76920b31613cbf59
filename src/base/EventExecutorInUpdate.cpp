#include "base/EventExecutorInUpdate.h"

#include <vector>

#include "engine/runtime/Runtime.h"

namespace app {

std::mutex& EventExecutorInUpdate::QueueLock() {
    static std::mutex lock;
    return lock;
}

std::deque<std::function<void()>>& EventExecutorInUpdate::EventsQueue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

void EventExecutorInUpdate::ExecuteInUpdate(std::function<void()> action) {
    {
        std::lock_guard lock(QueueLock());
        EventsQueue().push_back(std::move(action));
        _adEventsQueueEmpty.store(false, std::memory_order_release);
    }
    // The action waits for an Update: a window at rest must run one (and the SDK's thread may
    // post while the host sleeps).
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().RequestFrame();
}

// A failing action leaves the frame step: the rest of its batch is dropped (the queue was
// already emptied) and the engine's guard logs the failure.
void EventExecutorInUpdate::Update() {
    if (_adEventsQueueEmpty.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(QueueLock());
        auto& queue = EventsQueue();
        actions.reserve(queue.size());
        for (auto& action : queue) actions.push_back(std::move(action));
        queue.clear();
        _adEventsQueueEmpty.store(true, std::memory_order_release);
    }
    for (auto& action : actions)
        if (action) action();
}

}  // namespace app

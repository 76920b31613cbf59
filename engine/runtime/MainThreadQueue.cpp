/*
 * Keeps actions in a locked deque that any thread fills through Post and the main thread empties
 * through Drain, one at a time.
 */
#include "engine/runtime/MainThreadQueue.h"

#include "engine/base/Guard.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> action) {
    {
        std::lock_guard lock(_mutex);
        _actions.push_back(std::move(action));
    }
    _posted.notify_all();
    if (_onPosted) _onPosted();
}

size_t MainThreadQueue::Drain(size_t maxActions) {
    size_t ran = 0;
    while (ran < maxActions) {
        std::function<void()> action;
        {
            // The lock covers only the removal, so the action runs without it and may itself call
            // Post or IsEmpty without deadlocking.
            std::lock_guard lock(_mutex);
            if (_actions.empty()) break;
            action = std::move(_actions.front());
            _actions.pop_front();
        }
        RunGuarded("main-thread action", action);
        ++ran;
    }
    return ran;
}

bool MainThreadQueue::IsEmpty() const {
    std::lock_guard lock(_mutex);
    return _actions.empty();
}

bool MainThreadQueue::WaitForWork(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_mutex);
    return _posted.wait_for(lock, timeout, [this] { return !_actions.empty(); });
}

}  // namespace engine

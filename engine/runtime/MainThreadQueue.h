#pragma once
// The queue of actions that must run on the main thread: async continuations posted by worker
// threads and cancellation callbacks. Any thread may post; the frame loop drains it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> action);
    // Runs queued actions in posting order, including those posted while draining, until the
    // queue is empty or `maxActions` ran. Returns how many ran. Main thread only.
    size_t Drain(size_t maxActions = 1'000'000);
    bool IsEmpty() const;
    // Blocks until something is posted or the timeout passes. For tests and headless runs that
    // wait for a worker without spinning.
    bool WaitForWork(std::chrono::milliseconds timeout) const;
    // Called on the posting thread after every Post, outside the queue's lock (the runtime
    // wakes a sleeping host with it). Set it before other threads may post.
    void SetOnPosted(std::function<void()> callback) { _onPosted = std::move(callback); }

private:
    mutable std::mutex _mutex;
    mutable std::condition_variable _posted;
    std::deque<std::function<void()>> _actions;
    std::function<void()> _onPosted;
};

}  // namespace engine

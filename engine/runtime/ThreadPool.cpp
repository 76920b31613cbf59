/*
 * Worker threads take jobs from one shared deque, oldest first, and count the running ones so that
 * WaitIdle can tell when nothing is queued or in progress.
 */
#include "engine/runtime/ThreadPool.h"

#include <algorithm>

#include "engine/base/Guard.h"

namespace engine {

ThreadPool::ThreadPool(unsigned threads) {
    if (threads == 0) threads = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < threads; ++i)
        _threads.emplace_back([this](const std::stop_token& stop) { WorkerLoop(stop); });
}

ThreadPool::~ThreadPool() {
    WaitIdle();
    for (auto& thread : _threads) thread.request_stop();
    _hasWork.notify_all();
    _threads.clear();  // joins
}

void ThreadPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _hasWork.notify_one();
}

void ThreadPool::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && _running == 0; });
}

void ThreadPool::WorkerLoop(const std::stop_token& stop) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            // The wait returns false only when a stop was requested and no job is left, so queued
            // jobs still run before the worker ends.
            if (!_hasWork.wait(lock, stop, [this] { return !_jobs.empty(); })) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
            // Counted under the same lock as the removal, so WaitIdle never misses a job that has
            // left the deque but not finished.
            ++_running;
        }
        RunGuarded("worker job", job);
        {
            std::lock_guard lock(_mutex);
            --_running;
            if (_jobs.empty() && _running == 0) _idle.notify_all();
        }
    }
}

}  // namespace engine

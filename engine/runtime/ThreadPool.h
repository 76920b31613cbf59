#pragma once
// A fixed set of worker threads taking jobs in order. Jobs must not throw (RunOnWorker wraps
// them); a job that does is logged and dropped. The destructor finishes queued jobs, then joins.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
public:
    // 0 threads means: as many as the machine has cores, at least 2.
    explicit ThreadPool(unsigned threads = 0);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Enqueue(std::function<void()> job);
    // Blocks until every queued and running job has finished.
    void WaitIdle();
    unsigned ThreadCount() const { return static_cast<unsigned>(_threads.size()); }

private:
    void WorkerLoop(const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _hasWork;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    unsigned _running = 0;
    std::vector<std::jthread> _threads;
};

}  // namespace engine

/*
 * Counts running work under one mutex: each Scope adds one while it lives, and WaitIdle sleeps on
 * the condition variable until the count is zero.
 */
#include "engine/base/BackgroundWork.h"

namespace engine {
namespace {

struct Counter {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
};

Counter& WorkCounter() {
    static Counter counter;
    return counter;
}

}  // namespace

BackgroundWork::Scope::Scope() {
    std::lock_guard lock(WorkCounter().mutex);
    ++WorkCounter().running;
}

BackgroundWork::Scope::~Scope() {
    auto& state = WorkCounter();
    std::lock_guard lock(state.mutex);
    if (--state.running == 0) state.idle.notify_all();
}

bool BackgroundWork::WaitIdle(std::chrono::milliseconds timeout) {
    auto& state = WorkCounter();
    std::unique_lock lock(state.mutex);
    // The count is checked before sleeping, so an idle process returns true at once, even with a
    // zero timeout.
    return state.idle.wait_for(lock, timeout, [&] { return state.running == 0; });
}

int BackgroundWork::Running() {
    std::lock_guard lock(WorkCounter().mutex);
    return WorkCounter().running;
}

}  // namespace engine

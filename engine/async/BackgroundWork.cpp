/*
 * Keeps one process-wide count of live Scope objects and lets a caller wait for it to reach zero.
 * Scopes change the count under the same mutex that WaitIdle waits with, so no wakeup is lost.
 */
#include "engine/async/BackgroundWork.h"

namespace engine {
namespace {

struct Counter {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
};

Counter& State() {
    static Counter counter;
    return counter;
}

}  // namespace

BackgroundWork::Scope::Scope() {
    std::lock_guard lock(State().mutex);
    ++State().running;
}

BackgroundWork::Scope::~Scope() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (--state.running == 0) state.idle.notify_all();
}

bool BackgroundWork::WaitIdle(std::chrono::milliseconds timeout) {
    auto& state = State();
    std::unique_lock lock(state.mutex);
    // An idle count returns true without sleeping.
    return state.idle.wait_for(lock, timeout, [&] { return state.running == 0; });
}

int BackgroundWork::Running() {
    std::lock_guard lock(State().mutex);
    return State().running;
}

}  // namespace engine

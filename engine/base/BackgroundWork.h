#pragma once
// Work that runs on threads of its own (a copy of a packaged asset, for instance) registers here
// while it runs, so that a manual-clock run can wait for it before the next frame: headless runs
// and tours then see the same outcome on every machine, however slow its disk.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

class BackgroundWork {
public:
    // Counts one piece of work from construction to destruction. Any thread.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Blocks until no work is registered or the timeout passes; returns whether it is idle.
    static bool WaitIdle(std::chrono::milliseconds timeout);
    static int Running();
};

}  // namespace engine

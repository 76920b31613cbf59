#include "engine/base/Environment.h"

#include <dirent.h>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The entries of /proc/self/task, one a thread; -1 when it cannot be read.
int CountThreads() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(tasks);
    return count;
}

// Taken while the library's statics are initialised, before main and before any thread of ours.
const int g_threadsAtLoad = CountThreads();

}  // namespace

int ThreadsStartedSinceLoad() {
    const int now = CountThreads();
    if (now < 0 || g_threadsAtLoad < 0) return 0;
    return now > g_threadsAtLoad ? now - g_threadsAtLoad : 0;
}

bool SetEnvironmentDefault(const char* name, const char* value) {
    if (std::getenv(name)) return true;
    if (const int threads = ThreadsStartedSinceLoad(); threads > 0) {
        Log::Error(
            fmt::format("{} was left unset: the environment is set up before any thread starts, and {} thread{} "
                        "already run{}",
                        name, threads, threads == 1 ? "" : "s", threads == 1 ? "s" : ""));
        return false;
    }
    return ::setenv(name, value, 0) == 0;
}

}  // namespace engine

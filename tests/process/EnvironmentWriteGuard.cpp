// A preload for tests of whole runs: every call that would change the environment (setenv of an
// unset or overwritten variable, putenv, unsetenv, clearenv) while the process runs a second
// thread writes what it was and aborts. Such a write beside a getenv on another thread (a
// library resolving a font on a worker) crashes once in a few thousand runs; this makes the same
// order fail every time.
//
//   LD_PRELOAD=libenvironment_write_guard.so addon-catalog --headless ...
//
// Threads that run before main (a sanitizer's own) are counted when the preload is loaded and
// do not count.
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

int CountThreads() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(tasks);
    return count;
}

const int g_threadsAtLoad = CountThreads();

void Say(const char* text) {
    if (::write(STDERR_FILENO, text, std::strlen(text)) < 0) return;
}

// Aborts when a thread beside the calling one was started since the preload was loaded.
void RequireOneThread(const char* call, const char* name) {
    const int threads = CountThreads();
    if (threads < 0 || g_threadsAtLoad < 0 || threads <= g_threadsAtLoad) return;
    Say("environment-write-guard: ");
    Say(call);
    Say("(");
    Say(name ? name : "");
    Say(") while other threads run\n");
    std::abort();
}

template <class Function>
Function Next(const char* symbol) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, symbol));
}

}  // namespace

extern "C" {

int setenv(const char* name, const char* value, int overwrite) {
    // Keeping a variable that is set changes nothing.
    if (overwrite || !::getenv(name)) RequireOneThread("setenv", name);
    static auto next = Next<int (*)(const char*, const char*, int)>("setenv");
    return next(name, value, overwrite);
}

int unsetenv(const char* name) {
    RequireOneThread("unsetenv", name);
    static auto next = Next<int (*)(const char*)>("unsetenv");
    return next(name);
}

int putenv(char* text) {
    RequireOneThread("putenv", text);
    static auto next = Next<int (*)(char*)>("putenv");
    return next(text);
}

int clearenv() {
    RequireOneThread("clearenv", nullptr);
    static auto next = Next<int (*)()>("clearenv");
    return next();
}

}  // extern "C"

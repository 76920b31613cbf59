// A file system that cannot exchange two names, for the catalog builder's tests, loaded with
// LD_PRELOAD: renameat2 with RENAME_EXCHANGE fails with EINVAL, as it does on such a file system.
// With KILL_AFTER_RENAME_TO=SUFFIX in the environment, the process is killed (SIGKILL) right
// after a rename whose new name ends in SUFFIX: a machine that goes down between two renames.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

namespace {

void KillAfterRenameTo(const char* newPath) {
    const char* suffix = std::getenv("KILL_AFTER_RENAME_TO");
    if (!suffix || !*suffix) return;
    const std::size_t length = std::strlen(newPath);
    const std::size_t suffixLength = std::strlen(suffix);
    if (length >= suffixLength && std::strcmp(newPath + length - suffixLength, suffix) == 0)
        ::kill(::getpid(), SIGKILL);
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int renameat2(int oldFolder, const char* oldPath, int newFolder, const char* newPath, unsigned int flags) {
    if (flags & RENAME_EXCHANGE) {
        errno = EINVAL;
        return -1;
    }
    static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    const int result = next(oldFolder, oldPath, newFolder, newPath, flags);
    if (result == 0) KillAfterRenameTo(newPath);
    return result;
}

extern "C" int rename(const char* oldPath, const char* newPath) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    const int result = next(oldPath, newPath);
    if (result == 0) KillAfterRenameTo(newPath);
    return result;
}

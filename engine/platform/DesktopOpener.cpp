/*
 * Starts a program with posix_spawnp and collects how it ended, so the caller never handles fork,
 * exec or a raw wait status. Both Start forms and Output go through SpawnProgram, which sets up
 * the child's input, output and signals. The pid then has to be given to Wait, TryWait or Release,
 * or the ended child stays a zombie. Output does the whole round itself: pipe, spawn, read to the
 * end, then Wait. No state is kept between calls.
 */
#include "engine/platform/DesktopOpener.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace engine {
namespace {

// Frees the spawn attributes and file actions however Start returns.
struct SpawnSetup {
    posix_spawn_file_actions_t Actions;
    posix_spawnattr_t Attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&Actions);
        posix_spawnattr_init(&Attributes);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&Attributes);
        posix_spawn_file_actions_destroy(&Actions);
    }
    // A copy would destroy the same two structures a second time.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// The signal test comes first because WEXITSTATUS has a meaning only for a normal exit. A child
// ended by SIGKILL gives {true, 9}, one that returned 3 gives {false, 3}.
DesktopOpener::Exit FromStatus(int status) {
    if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

// Spawns `arguments` with /dev/null as input and, when `output` is a pipe's write end, that as
// its standard output.
DesktopOpener::Started SpawnProgram(const std::vector<std::string>& arguments, int output) {
    if (arguments.empty()) return {-1, EINVAL};
    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copy made by dup2 loses the close-on-exec flag, so it survives the exec while the pipe's
    // own two descriptors are closed in the child.
    if (output >= 0) posix_spawn_file_actions_adddup2(&setup.Actions, output, STDOUT_FILENO);
    // The engine's threads may block signals; the opener and what it starts must not inherit
    // that, nor an ignored SIGPIPE.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&setup.Attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&setup.Attributes, &defaults);
    // Without these flags the mask and the default set above are ignored.
    posix_spawnattr_setflags(&setup.Attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv needs writable char pointers. They point into these strings, which therefore must stay
    // unchanged until the spawn returns.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // glibc reports a failed exec (ENOENT for a program not on PATH) as the result of the call.
    const int error = ::posix_spawnp(&pid, argv[0], &setup.Actions, &setup.Attributes, argv.data(), environ);
    if (error != 0) return {-1, error};
    return {pid, 0};
}

}  // namespace

DesktopOpener::Started DesktopOpener::Start(const std::string& argument) {
    return SpawnProgram({Program, argument}, -1);
}

DesktopOpener::Started DesktopOpener::StartProgram(const std::vector<std::string>& arguments) {
    return SpawnProgram(arguments, -1);
}

std::optional<DesktopOpener::Exit> DesktopOpener::TryWait(pid_t pid) {
    int status = 0;
    pid_t done = -1;
    // With WNOHANG a result of 0 means the child is still running, which falls through to the
    // empty return.
    while ((done = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {}
    if (done == pid) return FromStatus(status);
    if (done < 0) return Exit{false, ExitSuccess};  // reaped elsewhere, as in Wait
    return std::nullopt;
}

std::optional<std::string> DesktopOpener::Output(const std::vector<std::string>& arguments,
                                                 std::chrono::milliseconds timeout) {
    int pipeEnds[2];
    // Close-on-exec keeps a child that another thread spawns meanwhile from inheriting the write
    // end and holding back the end of the output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    // The parent's write end is closed straight after the spawn; while it stayed open, read would
    // never report the end.
    const Started child = SpawnProgram(arguments, pipeEnds[1]);
    ::close(pipeEnds[1]);
    if (!child) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    constexpr std::size_t Limit = 64 * 1024;
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool timedOut = false;
    for (;;) {
        // The cast rounds down, so less than one millisecond left counts as timed out.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd ready{pipeEnds[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // Beyond the limit the pipe is still drained, or the child would block on a full pipe.
        // With 65000 bytes kept and 4096 read, 536 are added.
        if (output.size() < Limit)
            output.append(buffer, std::min(static_cast<std::size_t>(got), Limit - output.size()));
    }
    ::close(pipeEnds[0]);
    if (timedOut) ::kill(child.Pid, SIGKILL);
    // Also reaps a killed child; if a second is not enough, Wait passes it to Release.
    const std::optional<Exit> exit = Wait(child.Pid, timedOut ? std::chrono::milliseconds(1000) : timeout);
    if (timedOut || !exit || exit->Signalled || exit->Code != 0) return std::nullopt;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}

// waitpid has no timeout, so this polls every 2 ms. The child is looked at before the clock, so a
// timeout of 0 still gets one look.
std::optional<DesktopOpener::Exit> DesktopOpener::Wait(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return FromStatus(status);
        // Reaped elsewhere (SIGCHLD ignored by the process): the status is lost, and nothing
        // said the opener failed.
        if (done < 0 && errno != EINTR) return Exit{false, ExitSuccess};
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // From here the pid belongs to the background thread, and the caller must not wait for it
    // again.
    Release(pid);
    return std::nullopt;
}

void DesktopOpener::Release(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
}

}  // namespace engine

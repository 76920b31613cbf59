#pragma once
// DesktopOpener: runs the desktop's opener program ("xdg-open ARGUMENT") for the URL and
// content openers. The program is found on PATH and started with posix_spawnp and an argument
// array, never through a shell, so nothing in the argument is interpreted; the child gets
// /dev/null as its input, the default signal mask and the parent's environment.
//
// Every child started here is reaped: either by Wait, when it exits within the time given, or
// by a background thread that waits for it afterwards (Release). No zombie is left behind.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DesktopOpener {
public:
    static constexpr const char* Program = "xdg-open";

    // Exit codes of the opener program.
    static constexpr int ExitSuccess = 0;
    static constexpr int ExitSyntaxError = 1;
    static constexpr int ExitFileMissing = 2;
    static constexpr int ExitToolMissing = 3;  // no method or helper found for the argument
    static constexpr int ExitActionFailed = 4;

    struct Started {
        pid_t Pid = -1;  // the child, or -1 when it could not be started
        int Error = 0;   // errno of the failed start: ENOENT when the program is not on PATH
        explicit operator bool() const { return Pid > 0; }
    };
    // Starts the program on `argument`. Any thread.
    static Started Start(const std::string& argument);
    // Starts `arguments[0]` (found on PATH) with the rest as its arguments, the same way. Any thread.
    static Started StartProgram(const std::vector<std::string>& arguments);

    // How a child ended, from its wait status.
    struct Exit {
        bool Signalled = false;  // killed by a signal (Code is then the signal number)
        int Code = 0;            // exit code
    };
    // Waits up to `timeout` for `pid` to end and returns how it ended; a child still running
    // then is handed to Release and the result is empty. A child reaped by someone else (the
    // process ignores SIGCHLD) counts as a success.
    static std::optional<Exit> Wait(pid_t pid, std::chrono::milliseconds timeout);
    // How `pid` ended, if it has; empty while it runs (it stays the caller's to wait for).
    static std::optional<Exit> TryWait(pid_t pid);
    // Leaves the child to a background thread that reaps it whenever it ends.
    static void Release(pid_t pid);

    // Runs `arguments` (as StartProgram) with its output read through a pipe and returns what it
    // wrote, without the final line end, when it exits with 0 within `timeout`; empty when it
    // cannot be started, fails, or takes longer (it is then killed). At most 64 KiB are kept.
    // Any thread; blocks for as long as the program runs.
    static std::optional<std::string> Output(const std::vector<std::string>& arguments,
                                             std::chrono::milliseconds timeout);
};

}  // namespace engine

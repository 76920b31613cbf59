#pragma once
// A real full disk under a piece of the app: RunOnTinyDisk runs `body` in a forked child in which
// `folder` is a private tmpfs of `kib` KiB, so that writes into it end in ENOSPC as they do on a
// phone whose storage is full. The mount is made in the child's own mount namespace: nothing of it
// shows outside the child. The body makes its own runtime and scene (the parent's threads do not
// exist in the child, so the parent must not hold a runtime) and answers a report, "key=value" a
// line; the child leaves with _exit, so none of the parent's test machinery runs twice.
//
// Needs root; where the fault cannot be made the run says why and the test skips.

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace test {

struct TinyDiskRun {
    bool Made = false;   // false: the fault could not be made here; Report says why
    bool Ended = false;  // the body answered (else Report holds what stopped it)
    std::string Report;

    // The report's "key=value" lines.
    std::map<std::string, std::string> Values() const {
        std::map<std::string, std::string> values;
        std::istringstream lines(Report);
        for (std::string line; std::getline(lines, line);)
            if (const size_t equals = line.find('='); equals != std::string::npos)
                values[line.substr(0, equals)] = line.substr(equals + 1);
        return values;
    }
};

namespace tinydisk {

inline constexpr int CannotMakeFault = 77;
inline constexpr int BodyFailed = 78;

inline void Send(int pipe, const std::string& text) {
    for (size_t sent = 0; sent < text.size();) {
        const ssize_t n = ::write(pipe, text.data() + sent, text.size() - sent);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

[[noreturn]] inline void RunChild(const std::filesystem::path& folder, int kib,
                                  const std::function<std::string()>& body, int report) {
    auto cannot = [report](const std::string& why) {
        Send(report, why + ": " + std::strerror(errno));
        ::_exit(CannotMakeFault);
    };
    if (::unshare(CLONE_NEWNS) != 0) cannot("unshare(CLONE_NEWNS)");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) cannot("making the mounts private");
    const std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        cannot("mounting a small tmpfs");
    try {
        Send(report, body());
    } catch (const std::exception& e) {
        Send(report, std::string("the body failed: ") + e.what());
        ::_exit(BodyFailed);
    }
    ::_exit(0);
}

}  // namespace tinydisk

inline TinyDiskRun RunOnTinyDisk(const std::filesystem::path& folder, int kib,
                                 const std::function<std::string()>& body) {
    TinyDiskRun run;
    if (::geteuid() != 0) {
        run.Report = "making a full disk for real needs root (a mount)";
        return run;
    }
#if defined(__SANITIZE_THREAD__)
    run.Report = "a forked child that starts threads cannot run under ThreadSanitizer";
    return run;
#endif
    std::filesystem::create_directories(folder);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        run.Report = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        tinydisk::RunChild(folder, kib, body, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.Report.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        run.Report = std::string("fork or wait: ") + std::strerror(errno);
        return run;
    }
    run.Made = !(WIFEXITED(status) && WEXITSTATUS(status) == tinydisk::CannotMakeFault);
    run.Ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!WIFEXITED(status)) run.Report += "\nthe child died (signal " + std::to_string(WTERMSIG(status)) + ")";
    return run;
}

}  // namespace test

#pragma once
// A fake "xdg-open" first on PATH for the life of the object, so that the desktop openers can be
// tested without starting a real program. The script writes its process id and its arguments,
// one a line, to a file (complete or not at all), then runs the given shell lines: "exit 3",
// "exec sleep 5". Beside it a fake "xdg-mime" tells every file's type as
// application/x-addon-catalog-addon and names `defaultApplication` (empty: none) as the
// application for it. Without a script the folder on PATH is empty and holds no opener at all.

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DesktopOpener.h"
#include "test/support/TempDir.h"

namespace test {

class FakeDesktopOpener {
public:
    enum class Presence { Absent };

    explicit FakeDesktopOpener(const std::string& then, const std::string& defaultApplication = "game.desktop")
        : _previousPath(CurrentPath()) {
        const auto mime = _folder.Write("xdg-mime",
                                        "#!/bin/sh\n"
                                        "case \"$2\" in\n"
                                        "  filetype) echo application/x-addon-catalog-addon ;;\n"
                                        "  default) printf '%s\\n' '" +
                                            defaultApplication +
                                            "' ;;\n"
                                            "esac\n");
        ::chmod(mime.c_str(), 0755);
        const auto script = _folder.Write(engine::DesktopOpener::Program,
                                          "#!/bin/sh\n"
                                          "printf '%s\\n' \"$$\" \"$@\" > '" +
                                              Calls().string() +
                                              ".part'\n"
                                              "/bin/mv '" +
                                              Calls().string() + ".part' '" + Calls().string() + "'\n" + then + "\n");
        ::chmod(script.c_str(), 0755);
        ::setenv("PATH", (_folder.Path().string() + ":" + _previousPath).c_str(), 1);
    }
    explicit FakeDesktopOpener(Presence) : _previousPath(CurrentPath()) {
        ::setenv("PATH", _folder.Path().string().c_str(), 1);
    }
    ~FakeDesktopOpener() { ::setenv("PATH", _previousPath.c_str(), 1); }
    FakeDesktopOpener(const FakeDesktopOpener&) = delete;
    FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

    // What the script was started with: its process id and its arguments; empty while it has
    // not run (waiting up to `timeout` for it).
    struct Call {
        pid_t Pid = -1;
        std::vector<std::string> Arguments;
    };
    std::optional<Call> WaitForCall(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!std::filesystem::exists(Calls())) {
            if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::istringstream lines(_folder.Read(Calls().filename()));
        Call call;
        std::string line;
        std::getline(lines, line);
        call.Pid = static_cast<pid_t>(std::stol(line));
        while (std::getline(lines, line)) call.Arguments.push_back(line);
        return call;
    }
    bool WasCalled() const { return std::filesystem::exists(Calls()); }

    // Whether `pid` is gone entirely: ended and reaped (a zombie still answers kill 0). Waits up
    // to `timeout` for that.
    static bool IsReaped(pid_t pid, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (::kill(pid, 0) == 0 || errno != ESRCH) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    static std::string CurrentPath() {
        const char* path = ::getenv("PATH");
        return path ? path : "/usr/bin:/bin";
    }
    std::filesystem::path Calls() const { return _folder.Path() / "calls"; }

    TempDir _folder;
    std::string _previousPath;
};

}  // namespace test

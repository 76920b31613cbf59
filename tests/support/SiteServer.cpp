/*
 * Runs a Python server as a child process and talks to it through a pipe and a control folder.
 * Start spawns the child and reads the port from the first line of its output, which Url then
 * builds on. After that the control folder carries everything: SetRules writes the rules there,
 * and Requests reads back the log and the count of received requests. The destructor kills the
 * child and reaps it.
 */
#include "test/support/SiteServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

// POSIX leaves it to the program to declare this; it passes the test's own environment on to the
// child.
extern char** environ;

namespace test {
namespace fs = std::filesystem;

namespace {

// Reads the first line the child writes, waiting at most `milliseconds`.
std::string ReadLine(int descriptor, int milliseconds) {
    std::string line;
    // Reading one byte at a time takes nothing beyond the newline. A timeout, an error or the end
    // of the output stops the loop, and whatever came so far is returned.
    while (line.empty() || line.back() != '\n') {
        pollfd ready{descriptor, POLLIN, 0};
        if (::poll(&ready, 1, milliseconds) <= 0) break;
        char c;
        if (::read(descriptor, &c, 1) != 1) break;
        line.push_back(c);
    }
    return line;
}

}  // namespace

SiteServer::SiteServer(fs::path root, Ranges ranges) : _root(std::move(root)) {
    Start(ranges == Ranges::Honoured ? std::vector<std::string>{"--ranges"} : std::vector<std::string>{});
}

SiteServer::SiteServer(fs::path root, SelfSigned) : _root(std::move(root)), _secure(true) {
    const fs::path cert = _control.Path() / "cert.pem";
    const fs::path key = _control.Path() / "key.pem";
    // -nodes leaves the key unencrypted, so that it can be loaded without a passphrase.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout '" +
                                key.string() + "' -out '" + cert.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
    Start({"--tls", cert.string(), key.string()});
}

void SiteServer::Start(const std::vector<std::string>& options) {
    int output[2];
    if (::pipe(output) != 0) throw std::runtime_error("no pipe for the test server");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::string python = "/usr/bin/python3";
    std::string script = SITE_SERVER_SCRIPT;
    std::string rootText = _root.string();
    std::string controlText = _control.Path().string();
    // posix_spawn takes pointers to mutable characters, so the options are copied into strings
    // that outlive the call.
    std::vector<std::string> extra = options;
    std::vector<char*> argv{python.data(), script.data(), rootText.data(), controlText.data()};
    for (std::string& option : extra) argv.push_back(option.data());
    argv.push_back(nullptr);
    int spawned = ::posix_spawn(&_pid, python.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    // The parent's write end is closed by now; otherwise ReadLine would not see the output end if
    // the child died before printing its port.
    if (spawned != 0) {
        ::close(output[0]);
        throw std::runtime_error("the test server could not be started");
    }
    std::string line = ReadLine(output[0], 20000);
    ::close(output[0]);
    try {
        // A line such as "40123\n" gives 40123, as stoi stops at the newline; an empty line throws
        // and ends up as port 0, the failure case below.
        _port = std::stoi(line);
    } catch (const std::exception&) {
        _port = 0;
    }
    if (_port <= 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        // The destructor does not run for an object whose constructor throws, so the child is
        // killed and reaped here first.
        throw std::runtime_error("the test server did not say its port: " + line);
    }
}

SiteServer::~SiteServer() {
    // The check matters because kill with a pid of -1 would signal every process the user may
    // signal. Waiting after the kill keeps a zombie from being left behind.
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
}

std::string SiteServer::Url(const std::string& path) const {
    return (_secure ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(_port) + "/" + path;
}

void SiteServer::SetRules(const nlohmann::json& rules) const {
    // Written beside and moved, so that the server never reads half a file.
    fs::path file = _control.Path() / "rules.json";
    // In the same folder as the final file, so that the rename stays within one file system and
    // replaces the old rules in one step.
    fs::path partial = _control.Path() / "rules.json.new";
    {
        // The inner block closes the stream, and so flushes it, before the file is moved.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << rules.dump();
    }
    fs::rename(partial, file);
}

std::vector<nlohmann::json> SiteServer::Requests() const {
    // The server logs a request once its answer is sent, so a client that has its whole answer
    // may read the log before that line is there: wait (up to two seconds, for a request that
    // stalls on purpose) until every request the server received is logged.
    std::vector<nlohmann::json> requests;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        // Each round reads the log again from the start, so the lines of the round before are
        // dropped.
        requests.clear();
        std::ifstream in(_control.Path() / "requests.log");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) requests.push_back(nlohmann::json::parse(line));
        size_t received = 0;
        // Read after the log, so a request that arrives in between only costs another round. With
        // 3 received and 2 logged the loop sleeps and tries again; a missing count file leaves 0
        // and returns at once.
        if (std::ifstream count(_control.Path() / "received"); count) count >> received;
        if (requests.size() >= received || std::chrono::steady_clock::now() >= deadline) return requests;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void SiteServer::ClearRequests() const {
    std::error_code ignored;
    // Both files go together, since an old count beside an emptied log would make Requests wait
    // until its deadline.
    fs::remove(_control.Path() / "requests.log", ignored);
    fs::remove(_control.Path() / "received", ignored);
}

int SiteServer::UnusedPort() {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname then reports. The socket never
    // listens, and closing it gives the port back. A failure returns 0.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(socket);
    return port;
}

}  // namespace test

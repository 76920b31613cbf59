#pragma once
// A real HTTP server on 127.0.0.1 for one test: Python's http.server (tests/support/
// site-server.py) serving a folder, started as a child process and stopped when the object goes.
// It can be told to misbehave per path (SetRules: cut, stall, status codes, wrong bytes,
// redirects) and logs every request it answered (Requests()).

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "test/support/TempDir.h"

namespace test {

class SiteServer {
public:
    enum class Ranges { Ignored, Honoured };  // Ignored: as Python's own http.server

    // Serves `root`. Throws std::runtime_error when the server does not start.
    explicit SiteServer(std::filesystem::path root, Ranges ranges = Ranges::Ignored);
    // Serves `root` over HTTPS with a certificate of its own, which no one trusts. Throws when
    // openssl cannot make one.
    struct SelfSigned {};
    SiteServer(std::filesystem::path root, SelfSigned);
    ~SiteServer();
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;

    int Port() const { return _port; }
    // "http://127.0.0.1:PORT/" followed by `path`.
    std::string Url(const std::string& path = "") const;  // "https://" for a SelfSigned one
    const std::filesystem::path& Root() const { return _root; }

    // Replaces the fault rules (a JSON list; see site-server.py); an empty list for none.
    void SetRules(const nlohmann::json& rules) const;
    // Every request answered so far, oldest first.
    std::vector<nlohmann::json> Requests() const;
    void ClearRequests() const;

    // A port on 127.0.0.1 where nothing listens (it was free a moment ago).
    static int UnusedPort();

private:
    void Start(const std::vector<std::string>& options);

    std::filesystem::path _root;
    bool _secure = false;
    TempDir _control;
    pid_t _pid = -1;
    int _port = 0;
};

}  // namespace test

#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/base/DataFile.h"
#include "engine/base/Guard.h"
#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string ErrnoMessage(int error) { return std::system_category().message(error); }

OpenedFile OpenLockFile(const fs::path& file) { return OpenDataFile(file, O_RDWR | O_CREAT, 0644); }

// The holder's process id, for a person who looks; the lock does not depend on it.
void WriteProcessId(int descriptor) {
    const std::string text = fmt::format("{}\n", ::getpid());
    if (::ftruncate(descriptor, 0) != 0) return;
    // The lock holds without it.
    [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, text.data(), text.size(), 0);
}

}  // namespace

InstanceLock::InstanceLock(fs::path folder) : _folder(std::move(folder)) {
    std::error_code folderError;
    fs::create_directories(_folder, folderError);
    const fs::path file = _folder / LockFileName;
    OpenedFile opened = OpenLockFile(file);
    if (opened.Special) {
        fs::path aside = file;
        aside += ".corrupt";
        if (!MoveAside(file, aside)) opened = OpenLockFile(file);
    }
    if (!opened) {
        _error = opened.Special ? fmt::format("{} is not a regular file", file.string())
                                : fmt::format("cannot open {}: {}", file.string(), ErrnoMessage(opened.Error));
        return;
    }
    int locked;
    do locked = ::flock(opened.Descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(opened.Descriptor);
        if (error == EWOULDBLOCK) {
            _state = State::HeldElsewhere;
        } else {
            _error = fmt::format("cannot lock {}: {}", file.string(), ErrnoMessage(error));
        }
        return;
    }
    _descriptor = opened.Descriptor;
    _state = State::Held;
    WriteProcessId(_descriptor);
}

InstanceLock::~InstanceLock() {
    // Closing the only descriptor lets go of the lock.
    if (_descriptor >= 0) ::close(_descriptor);
}

std::unique_ptr<InstanceLock::Listener> InstanceLock::ListenForActivation(std::function<void()> onRequest) const {
    if (_state != State::Held) return nullptr;
    const fs::path fifo = _folder / ActivationFileName;
    auto fail = [&](const char* step, int error) -> std::unique_ptr<Listener> {
        Log::Warning(fmt::format("A second start cannot bring this one forward: cannot {} {}: {}", step, fifo.string(),
                                 ErrnoMessage(error)));
        return nullptr;
    };
    // Left by a holder that died; only the holder of the lock makes or removes it.
    if (::unlink(fifo.c_str()) != 0 && errno != ENOENT) return fail("remove the old", errno);
    if (::mkfifo(fifo.c_str(), 0600) != 0) return fail("make", errno);
    const int descriptor = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return fail("open", errno);
    const int stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop < 0) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(fifo.c_str());
        return fail("listen on", error);
    }
    return std::unique_ptr<Listener>(new Listener(fifo, descriptor, stop, std::move(onRequest)));
}

bool InstanceLock::RequestActivation() const {
    if (_state != State::HeldElsewhere) return false;
    const fs::path fifo = _folder / ActivationFileName;
    // Without a listener (a holder without a window, or none yet) a non-blocking writer is
    // refused at once (ENXIO); what is there must be a FIFO of this user, not a file or a link.
    const int descriptor = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return false;
    struct stat info {};
    bool given = false;
    if (::fstat(descriptor, &info) == 0 && S_ISFIFO(info.st_mode) && info.st_uid == ::geteuid()) {
        const char request = '!';
        // A full pipe is a pile of requests the holder has yet to read: this one is among them.
        given = ::write(descriptor, &request, 1) == 1 || errno == EAGAIN;
    }
    ::close(descriptor);
    return given;
}

InstanceLock::Listener::Listener(fs::path fifo, int descriptor, int stop, std::function<void()> onRequest)
    : _fifo(std::move(fifo)), _descriptor(descriptor), _stop(stop), _onRequest(std::move(onRequest)) {
    _thread = std::thread([this] { Serve(); });
}

InstanceLock::Listener::~Listener() {
    const uint64_t one = 1;
    // An eventfd takes a write until its counter is full, which one write cannot reach.
    [[maybe_unused]] const ssize_t written = ::write(_stop, &one, sizeof one);
    _thread.join();
    ::close(_stop);
    ::close(_descriptor);
    ::unlink(_fifo.c_str());
}

void InstanceLock::Listener::Serve() {
    for (;;) {
        pollfd waits[2] = {{_descriptor, POLLIN, 0}, {_stop, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (waits[1].revents) return;
        if (!(waits[0].revents & POLLIN)) continue;
        // Every byte waiting is one request; they are answered together.
        char buffer[64];
        while (::read(_descriptor, buffer, sizeof buffer) > 0) {}
        RunGuarded("an activation request", _onRequest);
    }
}

}  // namespace engine

/*
 * Plays the far side of a FIFO from a background thread, which runs from the end of the
 * constructor until the destructor joins it. Serve picks one of two roles by whether there is
 * content: it offers the content once, or it collects incoming bytes under the mutex for
 * Received().
 */
#include "test/support/FifoPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace test {

FifoPeer::FifoPeer(const std::filesystem::path& path, std::string content) : _content(std::move(content)) {
    if (::mkfifo(path.c_str(), 0644) != 0)
        throw std::runtime_error("Cannot make the FIFO " + path.string() + ": " + std::strerror(errno));
    _descriptor = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (_descriptor < 0)
        throw std::runtime_error("Cannot open the FIFO " + path.string() + ": " + std::strerror(errno));
    // Started last, when the descriptor Serve works on is valid; a constructor that throws earlier
    // leaves no thread to join.
    _thread = std::thread([this] { Serve(); });
}

FifoPeer::~FifoPeer() {
    _stop.store(true);
    // Joined before the descriptor is looked at, since Serve may close it and set it to -1 itself.
    _thread.join();
    if (_descriptor >= 0) ::close(_descriptor);
}

std::string FifoPeer::Received() const {
    std::lock_guard lock(_mutex);
    return _received;
}

void FifoPeer::Serve() {
    if (!_content.empty()) {
        // Within the pipe's buffer, so that the write never waits for a reader.
        if (::write(_descriptor, _content.data(), _content.size()) != static_cast<ssize_t>(_content.size())) return;
        // Once a reader has taken all of it, the end closes and the reader sees the file end.
        while (!_stop.load()) {
            int unread = 0;
            if (::ioctl(_descriptor, FIONREAD, &unread) == 0 && unread == 0) {
                ::close(_descriptor);
                _descriptor = -1;
                return;
            }
            ::poll(nullptr, 0, 1);
        }
        return;
    }
    char buffer[4096];
    while (!_stop.load()) {
        pollfd readable{_descriptor, POLLIN, 0};
        // The 10 ms limit brings the loop back to _stop, which bounds how long the destructor
        // waits.
        if (::poll(&readable, 1, 10) <= 0) continue;
        const ssize_t n = ::read(_descriptor, buffer, sizeof buffer);
        if (n <= 0) continue;
        std::lock_guard lock(_mutex);
        _received.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace test

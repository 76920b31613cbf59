#pragma once
// A FIFO with its other end held by the test, so that code which opens it where a file belongs
// gets a file-like answer instead of waiting for ever: the peer holds both ends open (a FIFO
// opened for reading and writing never waits), hands over `content` to a reader and closes its
// end once the content has been read (the reader then sees the end of the file), or takes in
// whatever a writer writes when there is no content. Code that refuses the FIFO reads and
// writes nothing; code that treats it as a file reads the content or leaves its lines in it,
// and a test sees which, without a hang either way.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace test {

class FifoPeer {
public:
    // Makes the FIFO at `path` (its folder must exist). Throws std::runtime_error on failure.
    explicit FifoPeer(const std::filesystem::path& path, std::string content = {});
    ~FifoPeer();
    FifoPeer(const FifoPeer&) = delete;
    FifoPeer& operator=(const FifoPeer&) = delete;

    // What writers wrote into the FIFO so far (only when it was made without content).
    std::string Received() const;

private:
    void Serve();

    std::string _content;
    int _descriptor = -1;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::string _received;
    std::thread _thread;
};

}  // namespace test

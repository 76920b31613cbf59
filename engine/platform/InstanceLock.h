#pragma once
// InstanceLock: one running program per folder. An advisory lock (flock) on
// "<folder>/instance.lock", taken without waiting and held for as long as the object lives. The
// kernel lets go of it however the process ends, so a crash leaves nothing to clean up; the file
// itself stays (removing a lock file races a process that has just opened it) and holds the
// holder's process id, for a person who looks. Programs the holder starts do not inherit the
// lock (the descriptor is close-on-exec), so a viewer left open keeps nothing locked.
//
// A later start that finds the lock held may ask the holder to come forward (its window to the
// front): the holder listens on a FIFO of its own, "<folder>/instance.activate", made while it
// holds the lock and removed before it lets go, and a request is one byte written to it without
// waiting.
//
// States, fixed by the constructor:
//   Held           -- this object holds the lock; ListenForActivation may be called
//   HeldElsewhere  -- another process (or another InstanceLock of this one) holds it;
//                     RequestActivation may be called
//   Unavailable    -- no lock could be taken (a folder that cannot be written, a file system
//                     without locks); Error() says why. Nothing stops a second start then.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class InstanceLock {
public:
    enum class State { Held, HeldElsewhere, Unavailable };

    static constexpr const char* LockFileName = "instance.lock";
    static constexpr const char* ActivationFileName = "instance.activate";

    // Takes the lock of `folder` (created with its parents when missing) without waiting. A
    // FIFO, socket or folder where the lock file belongs is moved aside to
    // "instance.lock.corrupt" first, as a damaged file would be.
    explicit InstanceLock(std::filesystem::path folder);
    ~InstanceLock();  // lets go of the lock
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State GetState() const { return _state; }
    const std::filesystem::path& Folder() const { return _folder; }
    const std::string& Error() const { return _error; }  // Unavailable: what failed

    // Listens for activation requests while it lives; destroy it before the lock. Each request
    // calls `onRequest` on the listener's own thread (requests that come together may be one
    // call). Listening stops when the object is destroyed, and the FIFO is removed.
    class Listener {
    public:
        ~Listener();
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;

    private:
        friend class InstanceLock;
        Listener(std::filesystem::path fifo, int descriptor, int stop, std::function<void()> onRequest);
        void Serve();

        std::filesystem::path _fifo;
        int _descriptor;  // the FIFO, read and write (so that a writer that closes leaves no hang-up)
        int _stop;        // an eventfd: readable once the listener is to end
        std::function<void()> _onRequest;
        std::thread _thread;
    };

    // Held only: starts listening. Null, with a warning in the log, when the FIFO cannot be
    // made (a later start then cannot bring this one forward, and says only that it runs).
    std::unique_ptr<Listener> ListenForActivation(std::function<void()> onRequest) const;

    // HeldElsewhere only: asks the holder to come forward. True when a listening holder was
    // given the request (or has one pending); false when nobody listens.
    bool RequestActivation() const;

private:
    std::filesystem::path _folder;
    State _state = State::Unavailable;
    std::string _error;
    int _descriptor = -1;
};

}  // namespace engine

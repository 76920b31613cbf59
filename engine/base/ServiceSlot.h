#pragma once
// ServiceSlot: where a process-wide service is installed. Every service reached through a static
// accessor (the analytics client, the preference store, the openers, the localization package,
// and the app's own) sits in one, so the start-up installs an implementation and a test swaps one
// in (ScopedService) the same way for each of them.
//
// What a slot holds, and the calls that change it:
//
//   nothing made yet --Get()--> the fallback, made by the slot's factory (a service made on
//                               first use); a slot without a factory stays empty: Get() is null
//   anything --Set(service)--> `service`, shared: the slot keeps it alive
//   anything --Lend(service)--> `service`, not owned: its owner (a scene component) keeps it and
//                               calls Withdraw(service) before it goes
//   anything --Set(nullptr), or Withdraw of the one installed--> nothing made yet
//
// Thread-safe: Get() returns a pointer that keeps a shared implementation alive even if another
// one is installed meanwhile. The factory runs under the slot's lock, so it must not use its own
// slot (other slots are fine).

#include <cassert>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

template <class Interface>
class ServiceSlot {
public:
    using Pointer = std::shared_ptr<Interface>;
    using Factory = Pointer (*)();

    // A slot without a fallback: Get() is null until something is installed.
    ServiceSlot() = default;
    // `fallback` makes the implementation used until one is installed and after installing null;
    // it runs at the first Get() after either, not before.
    explicit ServiceSlot(Factory fallback) : _fallback(fallback) {}
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    // The installed implementation; the fallback, made now if it was not yet, when none is.
    Pointer Get() const {
        std::lock_guard lock(_mutex);
        if (!_current && _fallback) _current = _fallback();
        return _current;
    }
    // Installs `service` (null: the fallback, made afresh at the next Get) and returns the
    // previous one: null when nothing had been installed or made yet.
    Pointer Set(Pointer service) {
        std::lock_guard lock(_mutex);
        return std::exchange(_current, std::move(service));
    }
    // Installs `service` without owning it and returns the previous one. Its owner calls
    // Withdraw before the service goes.
    Pointer Lend(Interface& service) { return Set(Pointer(Pointer(), &service)); }
    // Takes `service` out when it is the one installed (the fallback's turn again); does nothing
    // when another one has been installed since.
    void Withdraw(const Interface& service) {
        std::lock_guard lock(_mutex);
        if (_current.get() == &service) _current.reset();
    }

private:
    Factory _fallback = nullptr;
    mutable std::mutex _mutex;
    mutable Pointer _current;
};

// Installs a service for its lifetime and puts the previous implementation back after: a test's
// double, or nothing at all, so that the slot's fallback is made afresh at its next use (for a
// service a test cannot make itself, such as a holder with a private constructor, or for a scene
// component that lends itself to its slot when it wakes).
template <class Interface, class Double = Interface>
class ScopedService {
public:
    ScopedService(ServiceSlot<Interface>& slot, std::shared_ptr<Double> service)
        : _slot(slot), _service(std::move(service)), _previous(slot.Set(_service)) {}
    explicit ScopedService(ServiceSlot<Interface>& slot) : _slot(slot), _previous(slot.Set(nullptr)) {}
    ~ScopedService() { _slot.Set(std::move(_previous)); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

    // The double given to the constructor (none with the slot-only constructor: use the
    // service's own accessor then).
    Double& Service() {
        assert(_service && "a ScopedService made without a double holds none");
        return *_service;
    }
    Double* operator->() { return &Service(); }

private:
    ServiceSlot<Interface>& _slot;
    std::shared_ptr<Double> _service;
    std::shared_ptr<Interface> _previous;
};

}  // namespace engine

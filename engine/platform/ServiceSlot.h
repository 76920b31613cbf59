#pragma once
// ServiceSlot: the installed implementation of a process-wide service, swapped by tests and by
// the start-up. Thread-safe: Get() returns a pointer that keeps the implementation alive even if
// another one is installed meanwhile.

#include <memory>
#include <mutex>
#include <utility>

namespace engine {

template <class Interface>
class ServiceSlot {
public:
    using Pointer = std::shared_ptr<Interface>;
    using Factory = Pointer (*)();

    // `fallback` makes the implementation used before any install and after installing null.
    explicit ServiceSlot(Factory fallback) : _fallback(fallback), _current(fallback()) {}

    Pointer Get() const {
        std::lock_guard lock(_mutex);
        return _current;
    }
    // Installs `service` (null: a fresh fallback) and returns the previous one.
    Pointer Set(Pointer service) {
        Pointer replacement = service ? std::move(service) : _fallback();
        std::lock_guard lock(_mutex);
        return std::exchange(_current, std::move(replacement));
    }

private:
    Factory _fallback;
    mutable std::mutex _mutex;
    Pointer _current;
};

// Installs a test double for its lifetime and puts the previous implementation back after.
template <class Interface, class Double>
class ScopedService {
public:
    ScopedService(ServiceSlot<Interface>& slot, std::shared_ptr<Double> service)
        : _slot(slot), _service(std::move(service)), _previous(slot.Set(_service)) {}
    ~ScopedService() { _slot.Set(_previous); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

    Double& Service() { return *_service; }
    Double* operator->() { return _service.get(); }

private:
    ServiceSlot<Interface>& _slot;
    std::shared_ptr<Double> _service;
    std::shared_ptr<Interface> _previous;
};

}  // namespace engine

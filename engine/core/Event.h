#pragma once
// Event<Args...>: the one event type of the engine and the app.
//
// Subscribing returns a handle to unsubscribe with. Invocation walks a snapshot of the handlers,
// so a handler may subscribe or unsubscribe (itself or others) while it runs: removed handlers
// still see the current invocation, added ones see the next. The handler list is copy-on-write
// behind an atomic pointer, so subscribing and unsubscribing are safe from any thread.
// A handler that throws ends the invocation; handlers after it are not called for that raise.
//
// How to listen. Listen() is the way: it returns a Subscription, an owning handle that
// unsubscribes when it is reset or destroyed and does nothing if the event has gone first. A class
// that listens to an event of something it does not own keeps the Subscription as a member, so
// that leaving is automatic and no handle id is kept by hand.
//
// Subscribe() (a bare EventHandle, usually dropped) is allowed in one case only: the handler is
// wired for the event's whole life and can never run after what it touches is gone. That holds
//   - for an object's own events (a page wiring its OnBackButtonClick to its own method),
//   - for the events of objects it owns or that die with it (a template wiring the buttons of the
//     tree it builds, a controller wiring the ad object it holds),
//   - for a handler that reaches its target only through a weak pointer or Ref it tests first,
//   - for widget events that are cleared as a whole with RemoveAllListeners.
// Anything else -- a longer-lived event (a service's, the locale's, the screen's), or a listener
// that must stop before its owner dies -- takes Listen.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct EventHandle {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const EventHandle&) const = default;
};

// An owning handle on one handler of an event. Move-only; empty when default-made. Safe to
// destroy after the event: it then has nothing to remove.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> event, std::function<void()> unsubscribe)
        : _event(std::move(event)), _unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _event = std::move(other._event);
            _unsubscribe = std::move(other._unsubscribe);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the handler now (if the event still exists) and empties the handle. Call it on the
    // thread that may destroy the event (the main thread, for scene events).
    void Reset() {
        if (auto event = _event.lock(); event && _unsubscribe) _unsubscribe();
        _event.reset();
        _unsubscribe = nullptr;
    }
    explicit operator bool() const { return static_cast<bool>(_unsubscribe); }

private:
    std::weak_ptr<void> _event;
    std::function<void()> _unsubscribe;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventHandle Subscribe(Handler handler) {
        EventHandle handle{NextId()};
        // Copied, not moved: a lost compare-and-swap runs the mutation again.
        Update([&](List& list) { list.push_back({handle.Id, handler}); });
        return handle;
    }

    // Subscribes `handler` for as long as the returned Subscription lives.
    [[nodiscard]] Subscription Listen(Handler handler) {
        EventHandle handle = Subscribe(std::move(handler));
        return Subscription(_alive, [this, handle] { Unsubscribe(handle); });
    }

    // Unknown or empty handles are ignored.
    void Unsubscribe(EventHandle handle) {
        if (!handle) return;
        Update([&](List& list) { std::erase_if(list, [&](const Entry& e) { return e.Id == handle.Id; }); });
    }

    void RemoveAllListeners() { std::atomic_store(&_handlers, std::shared_ptr<const List>()); }

    bool HasListeners() const {
        auto list = std::atomic_load(&_handlers);
        return list && !list->empty();
    }

    size_t ListenerCount() const {
        auto list = std::atomic_load(&_handlers);
        return list ? list->size() : 0;
    }

    void Invoke(Args... args) const {
        auto list = std::atomic_load(&_handlers);
        if (!list) return;
        for (const auto& entry : *list) entry.Fn(args...);
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        uint64_t Id;
        Handler Fn;
    };
    using List = std::vector<Entry>;

    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    template <typename Mutate>
    void Update(Mutate&& mutate) {
        auto current = std::atomic_load(&_handlers);
        for (;;) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            mutate(*next);
            std::shared_ptr<const List> desired = std::move(next);
            if (std::atomic_compare_exchange_weak(&_handlers, &current, desired)) return;
        }
    }

    std::shared_ptr<const List> _handlers;
    // Expires with the event: Subscriptions test it before they unsubscribe.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

}  // namespace engine

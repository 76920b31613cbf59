#pragma once
// Event<Args...>: the one event type of the engine and the app.
//
// Subscribing returns a handle to unsubscribe with. Invocation walks a snapshot of the handlers,
// so a handler may subscribe or unsubscribe (itself or others) while it runs: removed handlers
// still see the current invocation, added ones see the next. The handler list is copy-on-write
// behind an atomic pointer, so subscribing and unsubscribing are safe from any thread.
// A handler that throws ends the invocation; handlers after it are not called for that raise.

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

    // Unknown or empty handles are ignored.
    void Unsubscribe(EventHandle handle) {
        if (!handle) return;
        Update([&](List& list) {
            std::erase_if(list, [&](const Entry& e) { return e.Id == handle.Id; });
        });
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
};

}  // namespace engine

#pragma once
// Cooperative cancellation: a CancellationTokenSource owns the decision, CancellationTokens
// observe it. Cancelling runs the registered callbacks once, on the cancelling thread, outside
// any lock. A default-constructed token can never be cancelled (CancellationToken::None()).

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace detail {
struct CancellationState {
    std::atomic<bool> Cancelled{false};
    std::mutex Mutex;
    std::map<uint64_t, std::function<void()>> Callbacks;
    uint64_t NextId = 1;
};
}  // namespace detail

// Unregisters its callback when destroyed (or on Dispose). Move-only.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, uint64_t id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept { *this = std::move(other); }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }

    void Dispose();

private:
    std::weak_ptr<detail::CancellationState> _state;
    uint64_t _id = 0;
};

class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->Cancelled.load(std::memory_order_acquire); }
    bool CanBeCanceled() const { return _state != nullptr; }
    // Throws OperationCanceled when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // Runs `callback` when the token is cancelled; at once (on this thread) if it already is.
    // A token that cannot be cancelled returns an empty registration and never calls back.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->Cancelled.load(std::memory_order_acquire); }
    // Idempotent: only the first call runs the callbacks.
    void Cancel();

    // A source that is cancelled when `token` is (and can still be cancelled on its own).
    static std::unique_ptr<CancellationTokenSource> CreateLinked(const CancellationToken& token);

private:
    std::shared_ptr<detail::CancellationState> _state;
    CancellationRegistration _link;
};

}  // namespace engine

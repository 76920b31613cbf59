/*
 * Carries a cancel request from a source to the callbacks registered through its tokens. Source
 * and tokens share one state, while registrations and linked sources point to it weakly. The flag
 * and the callback map change under one mutex, so a callback is either in the map when Cancel
 * empties it or run directly by Register.
 */
#include "engine/async/Cancellation.h"

#include <vector>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

// Marks the state cancelled and runs its callbacks outside the lock; only the first call acts.
void CancelState(detail::CancellationState& state) {
    // Callbacks are moved out first because they may call Register or Dispose, which lock this
    // same non-recursive mutex.
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(state.Mutex);
        if (state.Cancelled.exchange(true, std::memory_order_acq_rel)) return;
        for (auto& [id, callback] : state.Callbacks) callbacks.push_back(std::move(callback));
        state.Callbacks.clear();
    }
    for (auto& callback : callbacks) callback();
}

}  // namespace

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // Unregisters the callback held so far, which would otherwise stay in the map with nothing
        // left to remove it.
        Dispose();
        _state = std::move(other._state);
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    // Ids start at 1, so 0 marks an empty or already disposed registration.
    if (_id == 0) return;
    if (auto state = _state.lock()) {
        std::lock_guard lock(state->Mutex);
        state->Callbacks.erase(_id);
    }
    _id = 0;
    _state.reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    {
        std::lock_guard lock(_state->Mutex);
        if (!_state->Cancelled.load(std::memory_order_acquire)) {
            uint64_t id = _state->NextId++;
            _state->Callbacks.emplace(id, std::move(callback));
            return CancellationRegistration(_state, id);
        }
    }
    callback();
    return {};
}

void CancellationTokenSource::Cancel() { CancelState(*_state); }

std::unique_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinked(const CancellationToken& token) {
    auto source = std::make_unique<CancellationTokenSource>();
    // Weak, so that a long-lived parent token does not keep the linked state alive through its
    // callback.
    std::weak_ptr<detail::CancellationState> weak = source->_state;
    source->_link = token.Register([weak] {
        if (auto state = weak.lock()) CancelState(*state);
    });
    return source;
}

}  // namespace engine

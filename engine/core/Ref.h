#pragma once
// Ref<T>: a weak handle to a scene object or component. It tests false once the thing it points
// to has been destroyed (at the end of the frame in which Destroy was called), so "its scene
// object has been destroyed" is a null test and never a dangling pointer.

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace engine {

// A scene thing's life, as a Ref sees it: a slot of the life table and the generation the slot
// had when the link was made. The slot's generation moves on when the thing dies (and the slot
// is reused by later things), so a link is alive while the generations match. Links are two
// numbers: copying one allocates nothing, and checking one may happen on any thread.
struct LifeLink {
    uint32_t Slot = 0;  // 0: never linked to anything
    uint32_t Generation = 0;

    bool IsAlive() const;
};

namespace detail {
// The life table: generations in fixed chunks that never move, so that a reader needs no lock.
// Slots are taken and given back under a lock (on the main thread in practice).
class LifeTable {
public:
    static constexpr uint32_t ChunkBits = 12;
    static constexpr uint32_t ChunkSize = 1u << ChunkBits;
    static constexpr uint32_t MaxChunks = 1u << 16;  // 268 million things alive at once

    static uint32_t Acquire();
    static void Release(uint32_t slot);
    static uint32_t Generation(uint32_t slot) {
        const std::atomic<uint32_t>* chunk = Chunks[slot >> ChunkBits].load(std::memory_order_acquire);
        return chunk[slot & (ChunkSize - 1)].load(std::memory_order_acquire);
    }

private:
    static std::atomic<std::atomic<uint32_t>*> Chunks[MaxChunks];
};
}  // namespace detail

inline bool LifeLink::IsAlive() const { return Slot != 0 && detail::LifeTable::Generation(Slot) == Generation; }

// Base of everything a Ref can point to. Its life slot is taken when the first link is asked
// for -- most components of a long list are never referred to -- and given back, ending every
// link, when the thing is destroyed.
class SceneThing {
public:
    SceneThing() = default;
    SceneThing(const SceneThing&) = delete;
    SceneThing& operator=(const SceneThing&) = delete;
    virtual ~SceneThing() {
        if (_lifeSlot) detail::LifeTable::Release(_lifeSlot);
    }

    LifeLink Life() const {
        if (!_lifeSlot) _lifeSlot = detail::LifeTable::Acquire();
        return {_lifeSlot, detail::LifeTable::Generation(_lifeSlot)};
    }

private:
    mutable uint32_t _lifeSlot = 0;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* thing) {
        if (thing) {
            _life = thing->Life();
            _ptr = thing;
        }
    }
    Ref(T& thing) : Ref(&thing) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _life(other.Life()), _ptr(other.GetUnchecked()) {}

    bool IsAlive() const { return _ptr && _life.IsAlive(); }
    explicit operator bool() const { return IsAlive(); }
    // Null once destroyed.
    T* Get() const { return IsAlive() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    template <typename U>
    Ref<U> Cast() const {
        Ref<U> result;
        if (auto* p = dynamic_cast<U*>(Get())) result = Ref<U>(p);
        return result;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    LifeLink Life() const { return _life; }
    T* GetUnchecked() const { return _ptr; }

private:
    T* _ptr = nullptr;
    LifeLink _life;
};

}  // namespace engine

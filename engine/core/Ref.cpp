/*
 * Hands out and takes back the slots that weak links check. A slot number splits into a chunk
 * index and an offset within that chunk. Releasing a slot moves its generation on under the lock
 * before the slot can be taken again, so links to the old holder stop matching.
 */
#include "engine/core/Ref.h"

#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine::detail {

namespace {

struct FreeSlots {
    std::mutex Lock;
    std::vector<uint32_t> Free;
    uint32_t Next = 1;  // slot 0 stands for "no slot"
};

FreeSlots& Slots() {
    // Never destroyed: things that die during static destruction still give their slot back.
    static FreeSlots* slots = new FreeSlots();
    return *slots;
}

}  // namespace

std::atomic<std::atomic<uint32_t>*> LifeTable::Chunks[LifeTable::MaxChunks];

uint32_t LifeTable::Acquire() {
    FreeSlots& slots = Slots();
    std::lock_guard lock(slots.Lock);
    if (!slots.Free.empty()) {
        const uint32_t slot = slots.Free.back();
        slots.Free.pop_back();
        return slot;
    }
    const uint32_t slot = slots.Next;
    // The low 12 bits pick the entry within the chunk: slot 5000 is entry 904 of chunk 1.
    const uint32_t chunk = slot >> ChunkBits;
    if (chunk >= MaxChunks) throw std::length_error("Too many scene things alive at once");
    if (!Chunks[chunk].load(std::memory_order_relaxed))
        Chunks[chunk].store(new std::atomic<uint32_t>[ChunkSize](), std::memory_order_release);
    // Advanced only once the chunk exists, so a failed allocation uses up no slot.
    ++slots.Next;
    return slot;
}

void LifeTable::Release(uint32_t slot) {
    FreeSlots& slots = Slots();
    std::lock_guard lock(slots.Lock);
    Chunks[slot >> ChunkBits].load(std::memory_order_relaxed)[slot & (ChunkSize - 1)].fetch_add(
        1, std::memory_order_release);
    slots.Free.push_back(slot);
}

}  // namespace engine::detail

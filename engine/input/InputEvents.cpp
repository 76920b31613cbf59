/*
 * Back ends push events one at a time, and the consumer swaps the whole deque out under one short
 * lock, so handling events does not block further pushes.
 */
#include "engine/input/InputEvents.h"

namespace engine {

InputQueue& InputQueue::Instance() {
    static InputQueue queue;
    return queue;
}

void InputQueue::Push(InputEvent event) {
    std::lock_guard lock(_mutex);
    _events.push_back(std::move(event));
}

std::deque<InputEvent> InputQueue::TakeAll() {
    std::lock_guard lock(_mutex);
    std::deque<InputEvent> events;
    events.swap(_events);
    return events;
}

bool InputQueue::IsEmpty() {
    std::lock_guard lock(_mutex);
    return _events.empty();
}

}  // namespace engine

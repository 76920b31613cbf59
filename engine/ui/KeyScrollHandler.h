#pragma once
// IKeyScrollHandler: a component that scrolls by keys (arrows, Page Up/Down, Home/End, Space).
// The event system looks for one up the tree from the object at the middle of the screen, so
// that the keys scroll the list of the page in front.

#include "engine/input/InputEvents.h"

namespace engine {

class IKeyScrollHandler {
public:
    virtual ~IKeyScrollHandler() = default;
    // Returns whether the handler took the key; the event system then looks no further.
    virtual bool OnKeyScroll(ScrollKey key) = 0;
};

}  // namespace engine

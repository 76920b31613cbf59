#pragma once
// IArrowKeyHandler: a component that steps sideways by the Left and Right keys (a strip of
// pictures, a row of screens). Outside a text field the event system offers the key first to
// the handlers from the focused control up, then to the first one of the front page in reading
// order that takes it.

namespace engine {

enum class ArrowKey { Left, Right };

class IArrowKeyHandler {
public:
    virtual ~IArrowKeyHandler() = default;
    // Returns whether the handler took the key; the event system then looks no further.
    virtual bool OnArrowKey(ArrowKey key) = 0;
};

}  // namespace engine

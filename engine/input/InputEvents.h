#pragma once
// Input as the engine's back ends deliver it: the window back end turns SDL events into these,
// tour scripts and tests push them directly. Positions are on the logical screen (1080 x 1920,
// origin top-left, y down). The UI's event system takes them from the queue in the Input phase.
// Focus changes do not go through here: back ends call Runtime::QueueFocusChange.

#include <deque>
#include <mutex>
#include <string>
#include <variant>

#include "engine/core/Color.h"

namespace engine {

struct PointerDown {
    Vector2 Position;
    int PointerId = 0;  // 0 = mouse / first finger
};
struct PointerMove {
    Vector2 Position;
    int PointerId = 0;
};
struct PointerUp {
    Vector2 Position;
    int PointerId = 0;
};
// The mouse moving with no button down: the control under it shows that it would take a click.
struct PointerHover {
    Vector2 Position;
};
struct Scroll {
    Vector2 Position;
    // How far to move the content, logical pixels: +Y moves it up (further down a list; the
    // wheel turned towards the user), +X moves it right.
    Vector2 Delta;
};
struct BackKey {};  // Escape on the desktop, the system back key on a phone
struct TextInput {
    std::string Text;  // UTF-8 committed text
};
struct TextEditing {
    std::string Text;  // UTF-8 composition in progress (IME)
    int Cursor = 0;
};
// Keys that edit a selected text field. Without one, the event system gives some of them a
// meaning of their own: Backspace is the back key, Enter presses the focused control or submits
// (OnSubmitKey), Home and End scroll the front list to its ends, Left and Right step the front
// strip (IArrowKeyHandler). SelectLeft and SelectRight move the caret and extend the
// selection (Shift with an arrow); SelectAll selects the whole text (Ctrl+A).
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter, SelectLeft, SelectRight, SelectAll };
struct KeyPress {
    EditKey Key;
};
// Keys that scroll the front list (arrows, Page Up/Down, Space and Shift+Space); ignored while a
// text field is selected.
enum class ScrollKey { LineUp, LineDown, PageUp, PageDown, Home, End };
struct KeyScroll {
    ScrollKey Key;
};

// Keyboard focus: Tab (Next) and Shift+Tab (Previous) move it through the controls of the front
// page, in text fields too; Space (Press) presses the focused control, and without one it
// scrolls the front list a page down. Space typed into a text field is text, not a press.
enum class FocusKey { Next, Previous, Press };
struct KeyFocus {
    FocusKey Key;
};

using InputEvent = std::variant<PointerDown, PointerMove, PointerUp, PointerHover, Scroll, BackKey, TextInput,
                                TextEditing, KeyPress, KeyScroll, KeyFocus>;

// Thread-safe FIFO of input events.
class InputQueue {
public:
    static InputQueue& Instance();
    void Push(InputEvent event);
    std::deque<InputEvent> TakeAll();
    bool IsEmpty();

private:
    std::mutex _mutex;
    std::deque<InputEvent> _events;
};

}  // namespace engine

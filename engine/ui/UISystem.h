#pragma once
// UISystem: puts the UI into a runtime. Install creates the scene object "EventSystem" with the
// EventSystem component, which registers the UI's frame work: input (Input phase), the layout
// pass (Layout phase) and drawing into DrawList::Frame() (Render phase). Installing again while
// it exists does nothing; clearing the scene removes it with everything else.

namespace engine {

class EventSystem;
class Runtime;

class UISystem {
public:
    static EventSystem& Install(Runtime& runtime);
    static bool IsInstalled();
};

}  // namespace engine

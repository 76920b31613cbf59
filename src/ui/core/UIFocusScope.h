#pragma once
// UIFocusScope: tells the event system where the keyboard focus may go: the box on top of the
// front page when one is open (the page under it waits), else the front page itself; a
// full-screen ad takes it while it shows. One instance lives in the scene beside
// UIEscapeKeyHandler; it installs itself when it wakes and withdraws when destroyed.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace app {

class UIFocusScope : public engine::Component {
public:
    // The roots the focus goes through now (see above); empty while no page shows.
    static std::vector<engine::GameObject*> FrontRoots();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace app

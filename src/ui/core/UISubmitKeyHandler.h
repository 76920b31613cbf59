#pragma once
// UISubmitKeyHandler: Enter on the desktop presses the main button of the box in front. One
// instance lives in the scene beside UIEscapeKeyHandler. Once a frame, when Enter went down
// outside a text field (EventSystem::SubmitKeyPressedThisFrame), the time scale is not 0 (no
// full-screen ad) and the top page has a box open over it, it presses the box's answer button:
// the topmost active, interactable button named after a box's main answer (MainButtonNames).
// Boxes without one (the rate box chooses with its stars) are left alone, as are pages without a
// box: Enter never presses a page's own buttons.

#include <array>
#include <string_view>

#include "engine/core/Component.h"

namespace app {

class UISubmitKeyHandler : public engine::Component {
public:
    // The answer buttons of the boxes, as their templates name them.
    static constexpr std::array<std::string_view, 3> MainButtonNames{"YesButton", "OkButton", "SendButton"};

    void Update() override;
};

}  // namespace app

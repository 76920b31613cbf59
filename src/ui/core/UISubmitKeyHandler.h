#pragma once
// UISubmitKeyHandler: Enter on the desktop presses the main button of the box or page in front.
// One instance lives in the scene beside UIEscapeKeyHandler. Once a frame, when Enter went down
// outside a text field with no control focused (EventSystem::SubmitKeyPressedThisFrame) and the
// time scale is not 0 (no full-screen ad), it presses:
// - when the top page has a box open over it, the box's answer button: the topmost active,
//   interactable button named after a box's main answer (MainButtonNames), else the box's way
//   forward as on a page (the onboarding's Next). Boxes without either (the rate box chooses
//   with its stars) are left alone, and so is the page under them;
// - else the page's way forward: an active, interactable button of the page named after one
//   (PageMainButtonNames: Accept, Next, Continue), which shows on the screen. Pages without one
//   are left alone.

#include <array>
#include <string_view>

#include "engine/core/Component.h"

namespace app {

class UIBasePage;

class UISubmitKeyHandler : public engine::Component {
public:
    // The answer buttons of the boxes, as their templates name them.
    static constexpr std::array<std::string_view, 3> MainButtonNames{"YesButton", "OkButton", "SendButton"};
    // The buttons that take a page forward, as their templates name them.
    static constexpr std::array<std::string_view, 3> PageMainButtonNames{"AcceptButton", "NextButton", "LoadedButton"};

    void Update() override;

private:
    static void PressPageMainButton(UIBasePage& page);
};

}  // namespace app

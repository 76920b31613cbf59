/*
 * Binds the click of the button on the same object to OnButtonClick; without a button nothing is
 * bound.
 */
#include "ui/pages/CommonButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace app {

void CommonButton::Start() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get()) _click = button->OnClick.Listen([this] { OnButtonClick(); });
}

}  // namespace app

#include "ui/pages/CommonButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace app {

void CommonButton::Start() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get()) _click = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void CommonButton::OnDestroy() {
    if (engine::Button* button = _button.Get()) button->OnClick.Unsubscribe(_click);
}

}  // namespace app

#pragma once
// AddonsListButton: put on a button (the main menu's) to open the add-ons list of the whole
// catalog. One tap in five, drawn at random, first asks for an interstitial (not awaited).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace app {

class AddonsListButton : public engine::Component {
public:
    // Listens to the button on the same object.
    void Start() override;
    void OnDestroy() override;

    // What a tap does.
    void ShowAddonsList();

private:
    engine::Ref<engine::Button> _button;
    engine::EventHandle _click;
};

}  // namespace app

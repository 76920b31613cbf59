#pragma once
// FavoriteAddonsListButton: put on a button (the main menu's, the side menu's) to open the
// favourites list. No ad is asked for.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace app {

class FavoriteAddonsListButton : public engine::Component {
public:
    // Listens to the button on the same object.
    void Start() override;
    void OnDestroy() override;

    // What a tap does.
    void ShowFavoriteAddonsList();

private:
    engine::Ref<engine::Button> _button;
    engine::EventHandle _click;
};

}  // namespace app

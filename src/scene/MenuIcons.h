#pragma once
// MenuIcons: the small pictures at the left of the side menu's rows and of the main menu's
// buttons, painted in code as one set
// (one stroke weight, one colour, one square) so that the rows read alike. Each is painted when
// first asked for and then shared. Main thread.

#include "engine/core/Color.h"
#include "engine/ui/Sprite.h"

namespace app::art {

enum class MenuIcon {
    Favourites,
    Categories,
    Instructions,
    Privacy,
    Settings,
    Contact,
    MyAddons,
    AllAddons,
    Share,
    Rate
};

// The icon of `kind` in `color` on a clear square of `size` pixels.
engine::SpritePtr MenuIconSprite(MenuIcon kind, engine::Color color, int size);

}  // namespace app::art

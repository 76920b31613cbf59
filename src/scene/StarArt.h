#pragma once
// StarArt: the picture of five stars in a row that rating widgets fill, painted when the
// templates are built (an editor would hold it as an image asset).

#include "engine/render/Color.h"
#include "engine/ui/Sprite.h"

namespace app::starart {

// Five five-pointed stars of `color` on a clear background, each in a square cell of `cell`
// pixels, smoothed at the edges.
engine::SpritePtr FiveStars(engine::Color color, int cell = 120);

}  // namespace app::starart

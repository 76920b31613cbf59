#pragma once
// ProceduralArt: the few pictures of the interface that are painted in code (an editor would
// hold them as image assets): the rating stars and the app's emblem. Each is painted when it is
// first asked for and then shared, so that start-up paints nothing and no page paints twice.
// Main thread.

#include "engine/render/Color.h"
#include "engine/ui/Sprite.h"

namespace app::art {

// Five five-pointed stars of `color` on a clear background, each in a square cell of `cell`
// pixels, smoothed at the edges.
engine::SpritePtr FiveStars(engine::Color color, int cell = 120);

// The app's emblem, `size` pixels square: an open wooden crate with a white plus rising out of
// it, on a rounded tile of the theme's green.
engine::SpritePtr BlockEmblem(int size = 300);

}  // namespace app::art

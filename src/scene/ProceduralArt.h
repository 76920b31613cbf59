#pragma once
// ProceduralArt: the few pictures of the interface that are painted in code (an editor would
// hold them as image assets): the rating stars and the app's emblem. Each is painted when it is
// first asked for and then shared, so that no page paints twice; the start-up paints the emblem
// on a worker (PaintAhead), so that the first page finds it painted. Any thread.

#include "engine/core/Color.h"
#include "engine/ui/Sprite.h"

namespace app::art {

// Five five-pointed stars of `color` on a clear background, each in a square cell of `cell`
// pixels, smoothed at the edges.
engine::SpritePtr FiveStars(engine::Color color, int cell = 120);

// The emblem's tile colour, inside its white rim.
inline constexpr engine::Color EmblemTile = engine::Color::FromHex(0x1F4E5A);

// The app's emblem, `size` pixels square: a fan of three picture cards, the front one a small
// landscape, on a deep teal tile with a white rim, so that it reads on light pages and on the
// green of the side menu's header alike.
engine::SpritePtr BlockEmblem(int size = 300);

// Paints what the first pages show (the emblem at its default size) on the runtime's workers.
// Needs a runtime; main thread.
void PaintAhead();

}  // namespace app::art

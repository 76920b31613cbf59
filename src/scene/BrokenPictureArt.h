#pragma once
// The broken-picture mark: what a picture slot shows when its picture cannot be shown. A framed
// landscape -- a hill and a sun, the same few shapes the catalog's own pictures are made of --
// torn through by a jagged gap, in one flat colour and the stroke weight of the menu icons.
// Painted when first asked for and then shared; main thread.

#include "engine/core/Color.h"
#include "engine/ui/Sprite.h"

namespace app::art {

// The mark in `color` on a clear square of `size` pixels.
engine::SpritePtr BrokenPictureSprite(engine::Color color, int size);

}  // namespace app::art

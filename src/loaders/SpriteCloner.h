#pragma once
// SpriteCloner: an independent copy of a sprite -- a new texture with the same size and pixels,
// and a sprite on it with the same rectangle, pivot and pixels per unit. Used where a sprite
// that belongs to someone else (the localization package's flags) is shown as the app's own.

#include "engine/ui/Sprite.h"

namespace app {

class SpriteCloner {
public:
    // Null for a null sprite; a sprite without a texture is copied as it is. The copy's texture
    // has no source file, so it always keeps its pixels. Throws as Texture::RestorePixels does
    // when the original's pixels were dropped and cannot be decoded again.
    static engine::SpritePtr Clone(const engine::SpritePtr& sprite);
};

}  // namespace app

#pragma once
// TextureToSpriteConverter: a sprite over a whole texture, pivot in the centre, 100 pixels per
// unit (the pictures of native ads are shown this way).

#include <memory>

#include "engine/ui/Sprite.h"

namespace app {

class TextureToSpriteConverter {
public:
    // Null for a null texture.
    static engine::SpritePtr Convert(std::shared_ptr<engine::Texture> texture);
};

}  // namespace app

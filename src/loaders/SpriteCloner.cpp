/*
 * Copies a sprite's fields first, then swaps the shared texture pointer for a new texture built
 * from the original's pixels.
 */
#include "loaders/SpriteCloner.h"

#include "engine/render/Texture.h"

namespace app {

engine::SpritePtr SpriteCloner::Clone(const engine::SpritePtr& sprite) {
    if (!sprite) return nullptr;
    auto copy = std::make_shared<engine::Sprite>(*sprite);
    if (const std::shared_ptr<engine::Texture>& texture = sprite->SourceTexture) {
        // Must precede Pixels(): dropped pixels have to be back in memory before they can be
        // copied.
        texture->RestorePixels();
        const std::vector<uint8_t>* pixels = texture->Pixels();
        copy->SourceTexture = std::make_shared<engine::Texture>(texture->Width(), texture->Height(),
                                                                pixels ? *pixels : std::vector<uint8_t>());
    }
    return copy;
}

}  // namespace app

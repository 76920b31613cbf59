/*
 * Wraps a whole texture in a new sprite that shares the texture instead of copying its pixels.
 */
#include "loaders/TextureToSpriteConverter.h"

#include "engine/render/Texture.h"

namespace app {

engine::SpritePtr TextureToSpriteConverter::Convert(std::shared_ptr<engine::Texture> texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->Pivot = {0.5f, 0.5f};
    sprite->PixelsPerUnit = 100;
    // Moved last, because Rect above still reads the size through this pointer.
    sprite->SourceTexture = std::move(texture);
    return sprite;
}

}  // namespace app

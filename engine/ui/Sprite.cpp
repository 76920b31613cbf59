/*
 * Builds a sprite that covers a whole texture and turns a sprite's pixel rectangle into fractions
 * of its texture.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string key) {
    auto sprite = std::make_shared<Sprite>();
    // Measured before the move below leaves the pointer empty.
    if (texture) sprite->Rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->SourceTexture = std::move(texture);
    sprite->Key = std::move(key);
    return sprite;
}

ScreenRect Sprite::Uv() const {
    if (!SourceTexture || SourceTexture->Width() <= 0 || SourceTexture->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(SourceTexture->Width()), h = static_cast<float>(SourceTexture->Height());
    // In a 128x64 texture, Rect {64, 0, 32, 32} gives {0.5, 0, 0.25, 0.5}.
    return {Rect.X / w, Rect.Y / h, Rect.Width / w, Rect.Height / h};
}

}  // namespace engine

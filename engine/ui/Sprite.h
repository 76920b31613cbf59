#pragma once
// Sprite: a rectangle of a texture to draw, with the pivot and the pixels-per-unit it was made
// with. Shared (std::shared_ptr<const Sprite>); a null sprite means "no picture".

#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class Texture;

struct Sprite {
    std::shared_ptr<Texture> SourceTexture;
    ScreenRect Rect;            // in texture pixels, origin top-left
    Vector2 Pivot{0.5f, 0.5f};  // fraction of Rect
    float PixelsPerUnit = 100;  // 100 draws one texture pixel per logical pixel
    std::string Key;            // where it came from (an asset key), for dumps; may be empty

    // A sprite of the whole texture.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<Texture> texture, std::string key = {});
    // Its size in logical pixels at its pixels-per-unit.
    Vector2 NativeSize() const { return {Rect.Width * 100 / PixelsPerUnit, Rect.Height * 100 / PixelsPerUnit}; }
    // Rect as texture coordinates 0..1.
    ScreenRect Uv() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine

#include "scene/ProceduralArt.h"

#include <map>
#include <tuple>

#include "scene/Painter.h"
#include "scene/Theme.h"

namespace app::art {

using engine::Color;

namespace {

// The pictures painted so far, by what they were painted from.
template <typename Key, typename Paint>
engine::SpritePtr Painted(const Key& key, Paint&& paint) {
    static std::map<Key, engine::SpritePtr> painted;
    engine::SpritePtr& sprite = painted[key];
    if (!sprite) sprite = paint();
    return sprite;
}

engine::SpritePtr PaintFiveStars(Color color, int cell) {
    paint::Painter painter(cell * 5, cell);
    const float size = static_cast<float>(cell);
    for (int i = 0; i < 5; ++i)
        painter.StarShape((static_cast<float>(i) + 0.5f) * size, 0.53f * size, 0.47f * size, 0.21f * size, color);
    return engine::Sprite::Create(painter.ToTexture(), "stars");
}

engine::SpritePtr PaintBlockEmblem(int size) {
    paint::Painter painter(size, size);
    const float s = static_cast<float>(size);
    // The block seen from above one corner: a top rhombus over two side faces meeting at the
    // front edge; the grass hangs a little down the sides. Corners clockwise on the screen.
    const engine::Vector2 top{0.5f * s, 0.2f * s}, left{0.2f * s, 0.36f * s}, right{0.8f * s, 0.36f * s},
        front{0.5f * s, 0.52f * s};
    const engine::Vector2 leftBottom{0.2f * s, 0.7f * s}, rightBottom{0.8f * s, 0.7f * s}, frontBottom{0.5f * s, 0.86f * s};
    const float grass = 0.09f * s;
    const auto down = [](engine::Vector2 p, float by) { return engine::Vector2{p.X, p.Y + by}; };
    painter.RoundedRect(0.02f * s, 0.02f * s, 0.98f * s, 0.98f * s, 0.16f * s, theme::Primary);
    painter.Polygon({left, front, frontBottom, leftBottom}, theme::Soil);
    painter.Polygon({front, right, rightBottom, frontBottom}, theme::SoilDark);
    painter.Polygon({left, front, down(front, grass), down(left, grass)}, Color::FromHex(0x5FAE3E));
    painter.Polygon({front, right, down(right, grass), down(front, grass)}, Color::FromHex(0x4E9632));
    painter.Polygon({left, top, right, front}, Color::FromHex(0x7BC74F));
    return engine::Sprite::Create(painter.ToTexture(), "emblem");
}

}  // namespace

engine::SpritePtr FiveStars(Color color, int cell) {
    const std::tuple key{color.R, color.G, color.B, color.A, cell};
    return Painted(key, [&] { return PaintFiveStars(color, cell); });
}

engine::SpritePtr BlockEmblem(int size) {
    return Painted(size, [&] { return PaintBlockEmblem(size); });
}

}  // namespace app::art

#include "scene/ProceduralArt.h"

#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/runtime/Runtime.h"
#include "engine/runtime/ThreadPool.h"
#include "scene/Painter.h"
#include "scene/Theme.h"

namespace app::art {

using engine::Color;

namespace {

// The pictures painted or being painted, by what they were painted from. The first caller of a
// key paints it; a caller on another thread meanwhile waits for that picture.
template <typename Key, typename Paint>
engine::SpritePtr Painted(const Key& key, Paint&& paint) {
    static std::mutex mutex;
    static std::map<Key, std::shared_future<engine::SpritePtr>> painted;
    std::promise<engine::SpritePtr> painting;
    std::shared_future<engine::SpritePtr> picture;
    bool paintsHere = false;
    {
        std::lock_guard lock(mutex);
        auto& slot = painted[key];
        if (!slot.valid()) {
            slot = painting.get_future().share();
            paintsHere = true;
        }
        picture = slot;
    }
    if (paintsHere) painting.set_value(paint());
    return picture.get();
}

engine::SpritePtr PaintFiveStars(Color color, int cell) {
    paint::Painter painter(cell * 5, cell);
    const float size = static_cast<float>(cell);
    for (int i = 0; i < 5; ++i)
        painter.StarShape((static_cast<float>(i) + 0.5f) * size, 0.53f * size, 0.47f * size, 0.21f * size, color);
    return engine::Sprite::Create(painter.ToTexture(), "stars");
}

// The app's own mark: a fan of three picture cards, the front one a landscape with a sun
// ("a catalog of worlds"), on a deep teal tile with a white rim. The dark tile reads on the
// light pages and the rim on the green header.
engine::SpritePtr PaintBlockEmblem(int size) {
    paint::Painter painter(size, size);
    const float s = static_cast<float>(size);
    const Color rim = Color::White(), tile = EmblemTile;
    const Color sky = Color::FromHex(0x9FD3F0), hill = Color::FromHex(0x6FBF4A), hillFar = Color::FromHex(0x3F8F3A);
    const Color sun = Color::FromHex(0xFFD36A), back = Color::FromHex(0xF2A33A), middle = Color::FromHex(0xE8F1F4);
    painter.RoundedRect(0.02f * s, 0.02f * s, 0.98f * s, 0.98f * s, 0.22f * s, rim);
    painter.RoundedRect(0.065f * s, 0.065f * s, 0.935f * s, 0.935f * s, 0.18f * s, tile);
    // A card turned about its centre (cx, cy) by `turn` radians, `w` x `h`, corners rounded.
    const auto card = [&](float cx, float cy, float w, float h, float turn) {
        const float c = std::cos(turn), n = std::sin(turn);
        const auto corner = [&](float x, float y) {
            return engine::Vector2{(cx + x * c - y * n) * s, (cy + x * n + y * c) * s};
        };
        const float hw = w / 2 - 0.04f, hh = h / 2 - 0.04f;
        paint::Distance box = paint::Convex({corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)});
        return paint::Distance([box, s](float x, float y) { return box(x, y) - 0.04f * s; });
    };
    const auto shadowed = [&](const paint::Distance& shape, Color color) {
        painter.Fill([&](float x, float y) { return shape(x - 0.01f * s, y - 0.02f * s); }, Color::Black(), 0, 0, s, s,
                     0.25f);
        painter.Fill(shape, color, 0, 0, s, s);
    };
    shadowed(card(0.4f, 0.47f, 0.42f, 0.5f, -0.32f), back);
    shadowed(card(0.6f, 0.47f, 0.42f, 0.5f, 0.3f), middle);
    const paint::Distance front = card(0.5f, 0.53f, 0.46f, 0.52f, 0);
    shadowed(front, Color::White());
    // The front card's picture: sky, a sun and two hills, inside a white margin.
    const paint::Distance picture = paint::RoundedBox(0.3f * s, 0.3f * s, 0.7f * s, 0.72f * s, 0.045f * s);
    painter.Fill(picture, sky, 0, 0, s, s);
    painter.Fill(paint::Intersection(picture, paint::Disc(0.6f * s, 0.41f * s, 0.06f * s)), sun, 0, 0, s, s);
    painter.Fill(paint::Intersection(picture, paint::Disc(0.34f * s, 0.84f * s, 0.3f * s)), hillFar, 0, 0, s, s);
    painter.Fill(paint::Intersection(picture, paint::Disc(0.66f * s, 0.9f * s, 0.32f * s)), hill, 0, 0, s, s);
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

void PaintAhead() {
    engine::Runtime::Current().Workers().Enqueue([] { BlockEmblem(); });
}

}  // namespace app::art

#include "scene/ProceduralArt.h"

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

// The app's own mark: an open crate with a plus rising out of it ("add-ons, unpacked"), on a
// rounded tile of the theme's green.
engine::SpritePtr PaintBlockEmblem(int size) {
    paint::Painter painter(size, size);
    const float s = static_cast<float>(size);
    const auto at = [s](float x, float y) { return engine::Vector2{x * s, y * s}; };
    const Color wood = Color::FromHex(0xE3A862), woodDark = Color::FromHex(0xBE7D3C), inside = Color::FromHex(0x7A4A22);
    painter.RoundedRect(0.02f * s, 0.02f * s, 0.98f * s, 0.98f * s, 0.2f * s, theme::Primary);
    // The crate's open top: its far wall, seen from a little above.
    painter.Polygon({at(0.29f, 0.44f), at(0.71f, 0.44f), at(0.78f, 0.52f), at(0.22f, 0.52f)}, inside);
    // The plus rises out of the crate, over a soft shadow on the far wall.
    painter.RoundedRect(0.455f * s, 0.19f * s, 0.545f * s, 0.5f * s, 0.045f * s, Color::Black(), 0.18f);
    painter.RoundedRect(0.44f * s, 0.16f * s, 0.56f * s, 0.47f * s, 0.05f * s, engine::Color::White());
    painter.RoundedRect(0.345f * s, 0.255f * s, 0.655f * s, 0.375f * s, 0.05f * s, engine::Color::White());
    // The front: planks between two corner posts.
    painter.RoundedRect(0.22f * s, 0.5f * s, 0.78f * s, 0.84f * s, 0.03f * s, wood);
    painter.Line(at(0.26f, 0.615f), at(0.74f, 0.615f), 0.02f * s, woodDark);
    painter.Line(at(0.26f, 0.725f), at(0.74f, 0.725f), 0.02f * s, woodDark);
    painter.RoundedRect(0.22f * s, 0.5f * s, 0.29f * s, 0.84f * s, 0.02f * s, woodDark);
    painter.RoundedRect(0.71f * s, 0.5f * s, 0.78f * s, 0.84f * s, 0.02f * s, woodDark);
    // The lid, swung open and leaning back on the left.
    painter.Polygon({at(0.1f, 0.3f), at(0.17f, 0.26f), at(0.3f, 0.47f), at(0.23f, 0.51f)}, woodDark);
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

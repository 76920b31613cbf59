#include "scene/BrokenPictureArt.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>

#include "scene/Painter.h"

namespace app::art {

using engine::Color;
using engine::Vector2;

namespace {

// The picture the mark is made of, before the tear: a frame, a sun and two hills.
paint::Distance FramedLandscape(float s) {
    const float line = 0.08f * s;
    const paint::Distance box = paint::RoundedBox(0.1f * s, 0.18f * s, 0.9f * s, 0.82f * s, 0.09f * s);
    const paint::Distance frame = [box, line](float x, float y) { return std::fabs(box(x, y)) - line / 2; };
    const paint::Distance sun = paint::Disc(0.34f * s, 0.39f * s, 0.075f * s);
    // Clockwise on the screen, y down: the foot on the left, the top, the foot on the right.
    const paint::Distance hill = paint::Convex({{0.2f * s, 0.74f * s}, {0.44f * s, 0.48f * s}, {0.68f * s, 0.74f * s}});
    const paint::Distance far = paint::Convex({{0.5f * s, 0.74f * s}, {0.66f * s, 0.57f * s}, {0.82f * s, 0.74f * s}});
    return paint::Union(frame, paint::Union(sun, paint::Union(hill, far)));
}

// The tear: a jagged line from the top edge to the bottom edge, a little right of the middle,
// going down, so that each height has one point of it.
struct Tear {
    explicit Tear(float s)
        : Points{{0.6f * s, 0.04f * s},
                 {0.5f * s, 0.34f * s},
                 {0.62f * s, 0.5f * s},
                 {0.5f * s, 0.68f * s},
                 {0.58f * s, 0.96f * s}} {}

    // Where the tear crosses height y (the ends carried on straight up and down).
    float XAt(float y) const {
        size_t i = 1;
        while (i + 1 < std::size(Points) && y > Points[i].Y) ++i;
        const Vector2 a = Points[i - 1], b = Points[i];
        return a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y);
    }

    Vector2 Points[5];
};

}  // namespace

engine::SpritePtr BrokenPictureSprite(Color color, int size) {
    static std::map<std::tuple<float, float, float, float, int>, engine::SpritePtr> painted;
    engine::SpritePtr& sprite = painted[{color.R, color.G, color.B, color.A, size}];
    if (!sprite) {
        const auto s = static_cast<float>(size);
        const Tear tear(s);
        const paint::Distance picture = FramedLandscape(s);
        // The left piece stays; the right one has come loose, a little lower and further right,
        // with a gap between the two edges of the tear.
        const float gap = 0.05f * s;
        const Vector2 shift{0.04f * s, 0.035f * s};
        const paint::Distance left = [picture, tear, gap](float x, float y) {
            return std::max(picture(x, y), x - (tear.XAt(y) - gap / 2));
        };
        const paint::Distance right = [picture, tear, gap, shift](float x, float y) {
            const float px = x - shift.X, py = y - shift.Y;
            return std::max(picture(px, py), (tear.XAt(py) + gap / 2) - px);
        };
        paint::Painter painter(size, size);
        painter.Fill(paint::Union(left, right), color, 0, 0, s, s);
        sprite = engine::Sprite::Create(painter.ToTexture(), "broken-picture");
    }
    return sprite;
}

}  // namespace app::art

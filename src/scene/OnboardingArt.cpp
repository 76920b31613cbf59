#include "scene/OnboardingArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "scene/Theme.h"

namespace app::onboardingart {
namespace {

using engine::Color;
using engine::Vector2;

// ---- painting ---------------------------------------------------------------------------------

// A shape given by its signed distance in pixels (negative inside).
using Distance = std::function<float(float x, float y)>;

Distance RoundedBox(float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return [=](float x, float y) {
        float dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
        float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
        return outside + std::min(std::max(dx, dy), 0.0f) - radius;
    };
}

Distance Disc(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

// A segment with round ends, `width` thick.
Distance Stroke(Vector2 a, Vector2 b, float width) {
    return [=](float x, float y) {
        Vector2 ab = b - a, ap = Vector2{x, y} - a;
        float t = std::clamp((ap.X * ab.X + ap.Y * ab.Y) / (ab.X * ab.X + ab.Y * ab.Y), 0.0f, 1.0f);
        return std::hypot(ap.X - ab.X * t, ap.Y - ab.Y * t) - width / 2;
    };
}

// A convex polygon, its points in clockwise order on the screen (y down).
Distance Convex(std::vector<Vector2> points) {
    return [points = std::move(points)](float x, float y) {
        float distance = -1e9f;
        for (size_t i = 0; i < points.size(); ++i) {
            Vector2 a = points[i], b = points[(i + 1) % points.size()];
            Vector2 edge = b - a;
            float length = std::hypot(edge.X, edge.Y);
            // The outward normal of a clockwise edge on a y-down screen points to its left.
            float side = ((x - a.X) * edge.Y - (y - a.Y) * edge.X) / length;
            distance = std::max(distance, side);
        }
        return distance;
    };
}

Distance Union(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// Where both shapes are.
Distance Intersection(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// A heart `width` wide centred at (cx, cy): a square standing on its corner with a disc on each
// of its upper edges.
Distance Heart(float cx, float cy, float width) {
    const float d = width / 2.414f;  // centre to corner of the square
    const float y = cy + 0.1035f * d;
    Distance square = Convex({{cx - d, y}, {cx, y - d}, {cx + d, y}, {cx, y + d}});
    Distance lobes = Union(Disc(cx - d / 2, y - d / 2, d * 0.7071f), Disc(cx + d / 2, y - d / 2, d * 0.7071f));
    return Union(std::move(square), std::move(lobes));
}

class Painter {
public:
    Painter(int width, int height) : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, Color::Clear()) {}

    // Blends `color` (its alpha times `opacity`) over the picture wherever `shape` covers it,
    // with a one-pixel ramp across the edge. `box` bounds the shape: x0, y0, x1, y1.
    void Fill(const Distance& shape, Color color, float x0, float y0, float x1, float y1, float opacity = 1) {
        const int left = std::max(0, static_cast<int>(std::floor(x0 - 1)));
        const int top = std::max(0, static_cast<int>(std::floor(y0 - 1)));
        const int right = std::min(_width, static_cast<int>(std::ceil(x1 + 1)));
        const int bottom = std::min(_height, static_cast<int>(std::ceil(y1 + 1)));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                float cover = std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
                if (cover > 0) Blend(_pixels[static_cast<size_t>(y) * _width + x], color, cover * opacity * color.A);
            }
    }

    void RoundedRect(float x0, float y0, float x1, float y1, float radius, Color color, float opacity = 1) {
        Fill(RoundedBox(x0, y0, x1, y1, radius), color, x0, y0, x1, y1, opacity);
    }
    void Circle(float cx, float cy, float radius, Color color, float opacity = 1) {
        Fill(Disc(cx, cy, radius), color, cx - radius, cy - radius, cx + radius, cy + radius, opacity);
    }
    void Line(Vector2 a, Vector2 b, float width, Color color) {
        Fill(Stroke(a, b, width), color, std::min(a.X, b.X) - width, std::min(a.Y, b.Y) - width,
             std::max(a.X, b.X) + width, std::max(a.Y, b.Y) + width);
    }
    void Polygon(const std::vector<Vector2>& points, Color color) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vector2 p : points) {
            x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y), x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
        }
        Fill(Convex(points), color, x0, y0, x1, y1);
    }
    void HeartShape(float cx, float cy, float size, Color color) {
        Fill(Heart(cx, cy, size), color, cx - size, cy - size, cx + size, cy + size);
    }

    std::shared_ptr<engine::Texture> ToTexture(std::string source) const {
        std::vector<uint8_t> rgba(_pixels.size() * 4);
        for (size_t i = 0; i < _pixels.size(); ++i) {
            const Color& c = _pixels[i];
            rgba[i * 4 + 0] = Byte(c.R), rgba[i * 4 + 1] = Byte(c.G), rgba[i * 4 + 2] = Byte(c.B);
            rgba[i * 4 + 3] = Byte(c.A);
        }
        return std::make_shared<engine::Texture>(_width, _height, std::move(rgba), std::move(source));
    }

private:
    // Straight-alpha "over".
    static void Blend(Color& under, Color over, float alpha) {
        const float out = alpha + under.A * (1 - alpha);
        if (out <= 0) return;
        auto mix = [&](float top, float bottom) { return (top * alpha + bottom * under.A * (1 - alpha)) / out; };
        under = {mix(over.R, under.R), mix(over.G, under.G), mix(over.B, under.B), out};
    }
    static uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

    int _width;
    int _height;
    std::vector<Color> _pixels;  // transparent at first
};

// ---- colours and motifs -------------------------------------------------------------------------

constexpr Color Halo = Color::FromHex(0xE3ECDA);
constexpr Color Grass = Color::FromHex(0x6FBF4A);
constexpr Color Soil = Color::FromHex(0x8A5A2B);
constexpr Color SoilDark = Color::FromHex(0x6B4320);
constexpr Color Sky = Color::FromHex(0x9FD3F0);
constexpr Color SkyDeep = Color::FromHex(0x6DB6E3);
constexpr Color Ink = Color::FromHex(0x2D3A2C);
constexpr Color Line = Color::FromHex(0xCBD5C3);
constexpr Color Shadow = Color::FromHex(0x1E2A1D);

// A card with a soft shadow below it.
void Card(Painter& p, float x0, float y0, float x1, float y1, float radius, Color color = theme::Surface) {
    p.RoundedRect(x0 + 4, y0 + 12, x1 + 4, y1 + 14, radius, Shadow, 0.10f);
    p.RoundedRect(x0, y0, x1, y1, radius, color);
}

// Grey bars that stand for lines of text.
void TextLines(Painter& p, float x, float y, float width, int lines, float height = 18, Color color = Line) {
    for (int i = 0; i < lines; ++i) {
        float w = i + 1 == lines && lines > 1 ? width * 0.6f : width;
        p.RoundedRect(x, y + i * height * 1.9f, x + w, y + i * height * 1.9f + height, height / 2, color);
    }
}

// A block of ground: grass over soil, as the app's emblem has it.
void Block(Painter& p, float x, float y, float size) {
    const float r = size * 0.12f;
    p.RoundedRect(x, y, x + size, y + size, r, Soil);
    p.RoundedRect(x, y, x + size, y + size * 0.36f, r, Grass);
    p.RoundedRect(x + size * 0.2f, y + size * 0.55f, x + size * 0.38f, y + size * 0.72f, 3, SoilDark);
    p.RoundedRect(x + size * 0.6f, y + size * 0.7f, x + size * 0.78f, y + size * 0.86f, 3, SoilDark);
}

// A small landscape of sky and blocky hills inside the box.
void Landscape(Painter& p, float x0, float y0, float x1, float y1, float radius) {
    p.RoundedRect(x0, y0, x1, y1, radius, SkyDeep);
    p.RoundedRect(x0, y0, x1, y0 + (y1 - y0) * 0.55f, radius, Sky);
    const float w = x1 - x0, h = y1 - y0;
    p.Circle(x0 + w * 0.78f, y0 + h * 0.28f, h * 0.12f, theme::Accent);
    const float step = w / 8;
    const float heights[] = {0.42f, 0.5f, 0.58f, 0.5f, 0.36f, 0.44f, 0.52f, 0.46f};
    // The hills are clipped to the box, so that its bottom corners stay round.
    Distance box = RoundedBox(x0, y0, x1, y1, radius);
    for (int i = 0; i < 8; ++i) {
        const float top = y1 - h * heights[i], left = x0 + i * step, right = left + step + 1;
        p.Fill(Intersection(RoundedBox(left, top, right, y1, 0), box), Grass, left, top, right, y1);
        p.Fill(Intersection(RoundedBox(left, top + 14, right, y1, 0), box), Soil, left, top + 14, right, y1);
    }
}

// ---- the pictures -------------------------------------------------------------------------------

void PaintWelcome(Painter& p) {
    const float cx = PictureWidth / 2.0f, cy = PictureHeight / 2.0f + 10;
    p.Circle(cx, cy, 270, Halo);
    p.Circle(cx - 250, cy - 190, 14, theme::Accent);
    p.Circle(cx + 280, cy - 120, 10, theme::Primary, 0.6f);
    p.Circle(cx + 230, cy + 230, 16, theme::Accent, 0.8f);
    p.Circle(cx - 290, cy + 150, 9, theme::Primary, 0.5f);

    // The app's tile in the middle.
    Card(p, cx - 150, cy - 150, cx + 150, cy + 150, 56, theme::Primary);
    p.RoundedRect(cx - 150, cy - 150, cx + 150, cy - 40, 56, Grass);
    p.Fill(RoundedBox(cx - 150, cy - 90, cx + 150, cy - 40, 0), Grass, cx - 150, cy - 90, cx + 150, cy - 40);
    Block(p, cx - 100, cy - 10, 86);
    Block(p, cx + 14, cy - 10, 86);
    Block(p, cx - 43, cy - 100, 86);

    // A pack, a world and a skin around it.
    Card(p, cx - 330, cy - 40, cx - 170, cy + 120, 30);
    p.RoundedRect(cx - 300, cy - 10, cx - 200, cy + 90, 18, theme::Accent);
    p.RoundedRect(cx - 276, cy + 14, cx - 224, cy + 66, 10, theme::Surface, 0.85f);

    Card(p, cx + 160, cy - 250, cx + 330, cy - 100, 30);
    Landscape(p, cx + 180, cy - 230, cx + 310, cy - 120, 16);

    Card(p, cx + 150, cy + 60, cx + 300, cy + 220, 30);
    p.Circle(cx + 225, cy + 105, 26, Color::FromHex(0xE8B98F));
    p.RoundedRect(cx + 188, cy + 138, cx + 262, cy + 200, 16, Color::FromHex(0x4A90C8));
}

void PaintBrowse(Painter& p) {
    const float cx = PictureWidth / 2.0f;
    p.Circle(cx, 330, 260, Halo);
    // The phone.
    const float x0 = cx - 180, x1 = cx + 180, y0 = 30, y1 = 610;
    p.RoundedRect(x0 + 6, y0 + 14, x1 + 6, y1 + 14, 48, Shadow, 0.12f);
    p.RoundedRect(x0, y0, x1, y1, 48, Ink);
    p.RoundedRect(x0 + 16, y0 + 16, x1 - 16, y1 - 16, 34, theme::Background);
    p.RoundedRect(x0 + 16, y0 + 16, x1 - 16, y0 + 96, 34, theme::Primary);
    p.Fill(RoundedBox(x0 + 16, y0 + 60, x1 - 16, y0 + 96, 0), theme::Primary, x0 + 16, y0 + 60, x1 - 16, y0 + 96);
    p.RoundedRect(x0 + 44, y0 + 46, x0 + 190, y0 + 66, 10, theme::OnPrimary, 0.9f);
    // Cards of the list.
    const Color previews[] = {theme::Accent, Grass, Color::FromHex(0x4A90C8), Color::FromHex(0xB07CC6)};
    for (int i = 0; i < 4; ++i) {
        float top = y0 + 120 + i * 112;
        Card(p, x0 + 36, top, x1 - 36, top + 92, 18);
        p.RoundedRect(x0 + 50, top + 14, x0 + 114, top + 78, 12, previews[i]);
        TextLines(p, x0 + 132, top + 24, 150, 2, 16);
    }
    // A finger's tap on the second card.
    const float tx = x1 - 70, ty = y0 + 120 + 112 + 46;
    p.Circle(tx, ty, 58, theme::Accent, 0.25f);
    p.Circle(tx, ty, 34, theme::Accent, 0.5f);
    p.Circle(tx, ty, 16, theme::Accent);
    // A hint of scrolling beside the phone.
    p.Line({x1 + 60, 220}, {x1 + 60, 420}, 12, theme::Primary);
    p.Polygon({{x1 + 36, 250}, {x1 + 60, 204}, {x1 + 84, 250}}, theme::Primary);
    p.Polygon({{x1 + 84, 390}, {x1 + 60, 436}, {x1 + 36, 390}}, theme::Primary);
}

void PaintDownload(Painter& p) {
    p.Circle(300, 320, 250, Halo);
    // The add-on's page: a screenshot, a title and the download button.
    Card(p, 90, 40, 500, 590, 36);
    Landscape(p, 116, 66, 474, 286, 22);
    p.RoundedRect(116, 312, 380, 342, 15, Ink, 0.85f);
    TextLines(p, 116, 366, 358, 2, 16);
    p.RoundedRect(116, 450, 474, 550, 28, theme::Primary);
    // The down arrow on the button.
    p.Line({295, 470}, {295, 516}, 14, theme::OnPrimary);
    p.Polygon({{270, 500}, {320, 500}, {295, 530}}, theme::OnPrimary);

    // The file goes to the game: an arrow and the game's block.
    p.Line({520, 510}, {618, 412}, 14, theme::Accent);
    p.Polygon({{640, 390}, {627.3f, 433.9f}, {596.1f, 402.7f}}, theme::Accent);
    const float gx = 700, gy = 300, s = 96;
    p.Polygon({{gx, gy - s * 0.55f}, {gx + s, gy}, {gx, gy + s * 0.55f}, {gx - s, gy}}, Grass);
    p.Polygon({{gx - s, gy}, {gx, gy + s * 0.55f}, {gx, gy + s * 1.65f}, {gx - s, gy + s * 1.1f}}, Soil);
    p.Polygon({{gx, gy + s * 0.55f}, {gx + s, gy}, {gx + s, gy + s * 1.1f}, {gx, gy + s * 1.65f}}, SoilDark);
    p.Circle(gx + 70, gy - 100, 12, theme::Accent);
    p.Circle(gx - 90, gy - 80, 8, theme::Primary, 0.6f);
}

void PaintFavourites(Painter& p) {
    const float cx = PictureWidth / 2.0f;
    p.Circle(cx, 320, 265, Halo);
    // Three kept cards, fanned.
    const Color previews[] = {Color::FromHex(0x4A90C8), Grass, theme::Accent};
    for (int i = 0; i < 3; ++i) {
        float top = 180 + i * 130, left = cx - 250 + i * 30;
        Card(p, left, top, left + 420, top + 110, 22);
        p.RoundedRect(left + 16, top + 16, left + 94, top + 94, 14, previews[i]);
        TextLines(p, left + 114, top + 30, 200, 2, 16);
        p.HeartShape(left + 380, top + 56, 40, theme::Accent);
    }
    // The big heart on its badge.
    p.Circle(cx + 204, 112, 92, Shadow, 0.10f);
    p.Circle(cx + 200, 100, 92, theme::Surface);
    p.HeartShape(cx + 200, 102, 104, theme::Accent);
    p.Circle(cx - 280, 90, 12, theme::Accent, 0.8f);
    p.Circle(cx + 310, 300, 9, theme::Primary, 0.6f);
}

}  // namespace

engine::SpritePtr Paint(Picture picture) {
    Painter painter(PictureWidth, PictureHeight);
    const char* name = "";
    switch (picture) {
        case Picture::Welcome: PaintWelcome(painter), name = "welcome"; break;
        case Picture::Browse: PaintBrowse(painter), name = "browse"; break;
        case Picture::Download: PaintDownload(painter), name = "download"; break;
        case Picture::Favourites: PaintFavourites(painter), name = "favourites"; break;
    }
    std::string key = std::string("onboarding/") + name;
    return engine::Sprite::Create(painter.ToTexture({}), key);
}

engine::SpritePtr Pill(int width, int height) {
    Painter painter(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    painter.RoundedRect(0, 0, w, h, std::min(w, h) / 2, Color::White());
    return engine::Sprite::Create(painter.ToTexture({}), "onboarding/pill");
}

}  // namespace app::onboardingart

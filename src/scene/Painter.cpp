/*
 * Paints flat shapes into a picture of float colours and converts it to a texture. Each shape
 * function returns a closure that gives a point's signed distance in pixels, and the combining
 * functions wrap two such closures in a new one. The drawing methods of Painter pair a closure
 * with a box around it and go through Fill, which turns distance into coverage and blends the
 * colour into _pixels. Later calls cover earlier ones, so the drawing order matters, and ToTexture
 * takes the picture as it stands at the call.
 */
#include "scene/Painter.h"

#include <algorithm>
#include <cmath>

namespace app::paint {

Distance RoundedBox(float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The half extents shrink by the radius, which is subtracted again at the end to round the
    // corners. For a box from 0 to 10 with radius 2, hx and hy are 3, and the centre gives 0 - 3 -
    // 2 = -5, its depth below the edge.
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

Distance Stroke(Vector2 a, Vector2 b, float width) {
    return [=](float x, float y) {
        Vector2 ab = b - a, ap = Vector2{x, y} - a;
        // Projects the point onto the segment; clamping t to its ends is what makes them round.
        // The ends must differ, since their squared distance is the divisor.
        float t = std::clamp((ap.X * ab.X + ap.Y * ab.Y) / (ab.X * ab.X + ab.Y * ab.Y), 0.0f, 1.0f);
        return std::hypot(ap.X - ab.X * t, ap.Y - ab.Y * t) - width / 2;
    };
}

Distance Convex(std::vector<Vector2> points) {
    return [points = std::move(points)](float x, float y) {
        float distance = -1e9f;
        for (size_t i = 0; i < points.size(); ++i) {
            Vector2 a = points[i], b = points[(i + 1) % points.size()];
            Vector2 edge = b - a;
            float length = std::hypot(edge.X, edge.Y);
            // The outward normal of a clockwise edge on a y-down screen points to its left.
            float side = ((x - a.X) * edge.Y - (y - a.Y) * edge.X) / length;
            // One positive side is enough to put the point outside, so the largest wins. Past a
            // corner this understates the distance: 4 instead of 5 for a point 3 and 4 pixels
            // beyond two perpendicular edges.
            distance = std::max(distance, side);
        }
        return distance;
    };
}

Distance Union(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Distance Intersection(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Distance Heart(float cx, float cy, float width) {
    // The disc centres lie d / 2 either side of cx with radius 0.7071 d, so the heart spans 2 *
    // 1.2071 d = 2.414 d.
    const float d = width / 2.414f;  // centre to corner of the square
    // The lobes rise 1.2071 d above y and the tip falls d below it; shifting by half the
    // difference centres the heart on cy.
    const float y = cy + 0.1035f * d;
    Distance square = Convex({{cx - d, y}, {cx, y - d}, {cx + d, y}, {cx, y + d}});
    Distance lobes = Union(Disc(cx - d / 2, y - d / 2, d * 0.7071f), Disc(cx + d / 2, y - d / 2, d * 0.7071f));
    return Union(std::move(square), std::move(lobes));
}

Distance Outline(std::vector<Vector2> points) {
    return [points = std::move(points)](float x, float y) {
        float nearest = 1e9f;
        bool inside = false;
        // Starting j at the last point includes the closing edge. The crossing test below skips
        // horizontal edges, so its division by ab.Y never meets zero.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 a = points[i], b = points[j];
            const Vector2 ab = b - a;
            const float t = std::clamp(((x - a.X) * ab.X + (y - a.Y) * ab.Y) / (ab.X * ab.X + ab.Y * ab.Y), 0.0f, 1.0f);
            nearest = std::min(nearest, std::hypot(x - a.X - ab.X * t, y - a.Y - ab.Y * t));
            // Even-odd: a ray to the right crosses this edge.
            if ((a.Y > y) != (b.Y > y) && x < ab.X * (y - a.Y) / ab.Y + a.X) inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

Distance Star(float cx, float cy, float outer, float inner) {
    constexpr float Pi = 3.14159265358979323846f;
    std::vector<Vector2> corners;
    for (int i = 0; i < 10; ++i) {
        // With y growing downwards, -Pi / 2 points up; steps of 36 degrees then alternate tips and
        // notches.
        const float angle = -Pi / 2 + static_cast<float>(i) * Pi / 5;
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return Outline(std::move(corners));
}

Painter::Painter(int width, int height)
    : _width(width),
      _height(height),
      _pixels(static_cast<size_t>(width) * static_cast<size_t>(height), Color::Clear()) {}

namespace {

// Straight-alpha "over".
void Blend(Color& under, Color over, float alpha) {
    const float out = alpha + under.A * (1 - alpha);
    // Both layers are clear here, and going on would divide by zero.
    if (out <= 0) return;
    // Colours are weighted by alpha, so a clear pixel takes the new colour unmixed: alpha 0.5 over
    // A = 0 gives out = 0.5 and exactly the colour of `over`.
    auto mix = [&](float top, float bottom) { return (top * alpha + bottom * under.A * (1 - alpha)) / out; };
    under = {mix(over.R, under.R), mix(over.G, under.G), mix(over.B, under.B), out};
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

void Painter::Fill(const Distance& shape, Color color, float x0, float y0, float x1, float y1, float opacity) {
    // The box grows by a pixel because the ramp reaches half a pixel past the edge, then is
    // clipped to the picture so that the index below stays within _pixels.
    const int left = std::max(0, static_cast<int>(std::floor(x0 - 1)));
    const int top = std::max(0, static_cast<int>(std::floor(y0 - 1)));
    const int right = std::min(_width, static_cast<int>(std::ceil(x1 + 1)));
    const int bottom = std::min(_height, static_cast<int>(std::ceil(y1 + 1)));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // Sampled at the pixel's centre: a distance of -0.5 or less covers it fully, 0 covers
            // half, 0.5 or more nothing.
            const float cover =
                std::clamp(0.5f - shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
            if (cover > 0)
                Blend(_pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)], color,
                      cover * opacity * color.A);
        }
}

void Painter::RoundedRect(float x0, float y0, float x1, float y1, float radius, Color color, float opacity) {
    Fill(RoundedBox(x0, y0, x1, y1, radius), color, x0, y0, x1, y1, opacity);
}

void Painter::Circle(float cx, float cy, float radius, Color color, float opacity) {
    Fill(Disc(cx, cy, radius), color, cx - radius, cy - radius, cx + radius, cy + radius, opacity);
}

void Painter::Line(Vector2 a, Vector2 b, float width, Color color) {
    Fill(Stroke(a, b, width), color, std::min(a.X, b.X) - width, std::min(a.Y, b.Y) - width, std::max(a.X, b.X) + width,
         std::max(a.Y, b.Y) + width);
}

void Painter::Polygon(const std::vector<Vector2>& points, Color color) {
    // With no points the box stays inverted, and Fill's loops do not run.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vector2 p : points) {
        x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y), x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
    }
    Fill(Convex(points), color, x0, y0, x1, y1);
}

void Painter::HeartShape(float cx, float cy, float size, Color color) {
    Fill(Heart(cx, cy, size), color, cx - size, cy - size, cx + size, cy + size);
}

void Painter::StarShape(float cx, float cy, float outer, float inner, Color color) {
    Fill(Star(cx, cy, outer, inner), color, cx - outer, cy - outer, cx + outer, cy + outer);
}

std::shared_ptr<engine::Texture> Painter::ToTexture(std::string source) const {
    std::vector<uint8_t> rgba(_pixels.size() * 4);
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const Color& c = _pixels[i];
        rgba[i * 4 + 0] = Byte(c.R), rgba[i * 4 + 1] = Byte(c.G), rgba[i * 4 + 2] = Byte(c.B);
        rgba[i * 4 + 3] = Byte(c.A);
    }
    return std::make_shared<engine::Texture>(_width, _height, std::move(rgba), std::move(source));
}

}  // namespace app::paint

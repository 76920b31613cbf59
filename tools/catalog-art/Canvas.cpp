/*
 * A software canvas that draws smooth-edged shapes into an array of floating-point RGB values.
 * Most shapes supply a function that says how much of a pixel they cover; Paint runs it over the
 * shape's bounding box and passes the result to Blend, which clips and mixes. Coordinates are in
 * pixels with y growing downwards, and pixel (x, y) has its centre at (x + 0.5, y + 0.5). Drawing
 * order matters, since each call mixes with what is already there, and values become bytes only in
 * ToRgb8.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Coverage of a pixel by a shape whose signed distance at the pixel centre is `distance`
// (negative inside): a one-pixel ramp across the edge.
float Cover(float distance) { return Clamp01(0.5f - distance); }

}  // namespace

Color Rgb(int hex) { return Color{((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f}; }

Color Mix(Color a, Color b, float t) {
    return Color{a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

// Up to 1 the factor darkens by multiplying; above 1 it moves the colour towards white instead.
// 1.25 mixes in a quarter of white, and 2 or more gives plain white.
Color Scale(Color c, float factor) {
    if (factor <= 1) return Color{c.R * factor, c.G * factor, c.B * factor};
    float t = std::min(factor - 1, 1.0f);
    return Mix(c, Color{1, 1, 1}, t);
}

Color Hsv(float hue, float saturation, float value) {
    // The second fmod brings negative angles into range: -30 becomes 330, which is 5.5 in units of
    // 60 degrees. The whole part then picks the sector in the switch.
    hue = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float chroma = value * saturation;
    // The middle component rises and falls between sector borders: hue 90 is 1.5 here, so x is
    // half of chroma.
    const float x = chroma * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
    const float m = value - chroma;
    Color c;
    switch (static_cast<int>(hue)) {
        case 0:
            c = {chroma, x, 0};
            break;
        case 1:
            c = {x, chroma, 0};
            break;
        case 2:
            c = {0, chroma, x};
            break;
        case 3:
            c = {0, x, chroma};
            break;
        case 4:
            c = {x, 0, chroma};
            break;
        default:
            c = {chroma, 0, x};
            break;
    }
    return Color{c.R + m, c.G + m, c.B + m};
}

// Pixels lie row by row, three floats each. The cast comes first so that the product is computed
// in size_t rather than int.
Canvas::Canvas(int width, int height, Color fill)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height * 3) {
    for (std::size_t i = 0; i < _pixels.size(); i += 3) {
        _pixels[i] = fill.R;
        _pixels[i + 1] = fill.G;
        _pixels[i + 2] = fill.B;
    }
}

// There is no bounds check as in Blend; the caller must pass a position inside the canvas.
Color Canvas::At(int x, int y) const {
    const float* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 3];
    return Color{p[0], p[1], p[2]};
}

// Positions outside the canvas are ignored, so shapes may hang over its edges. Each component
// moves towards the colour by `opacity`: from 0.2 towards 1.0 at 0.25 gives 0.4.
void Canvas::Blend(int x, int y, Color color, float opacity) {
    if (x < 0 || y < 0 || x >= _width || y >= _height || opacity <= 0) return;
    float* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 3];
    opacity = std::min(opacity, 1.0f);
    p[0] += (color.R - p[0]) * opacity;
    p[1] += (color.G - p[1]) * opacity;
    p[2] += (color.B - p[2]) * opacity;
}

template <typename Coverage>
void Canvas::Paint(float x0, float y0, float x1, float y1, Color color, float opacity, Coverage coverage) {
    // The box is one pixel wider on every side because the ramp in Cover reaches half a pixel
    // beyond a shape's edge. Clamping to the canvas keeps the loops short for shapes that lie
    // mostly outside.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(_width, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(_height, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            float amount = coverage(x + 0.5f, y + 0.5f);
            if (amount > 0) Blend(x, y, color, amount * opacity);
        }
}

// Fills whole rows across the full width, without partial coverage at y0 and y1. From 0 to 4 the
// rows get t = 0.125, 0.375, 0.625 and 0.875. An empty range uses t = 0, which avoids dividing by
// zero.
void Canvas::VerticalGradient(float y0, float y1, Color top, Color bottom, float opacity) {
    const int first = std::max(0, static_cast<int>(std::floor(y0)));
    const int last = std::min(_height, static_cast<int>(std::ceil(y1)));
    for (int y = first; y < last; ++y) {
        float t = y1 > y0 ? Clamp01((y + 0.5f - y0) / (y1 - y0)) : 0;
        Color c = Mix(top, bottom, t);
        for (int x = 0; x < _width; ++x) Blend(x, y, c, opacity);
    }
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, Color color, float opacity) {
    if (x1 <= x0 || y1 <= y0) return;
    // Coverage is the exact overlap of the pixel square with the rectangle, so slivers thinner
    // than a pixel stay faintly visible. With x0 = 2.25, pixel 2 spans 2 to 3 and is covered by
    // 0.75 horizontally.
    Paint(x0, y0, x1, y1, color, opacity, [&](float px, float py) {
        float horizontal = Clamp01(std::min(px + 0.5f, x1) - std::max(px - 0.5f, x0));
        float vertical = Clamp01(std::min(py + 0.5f, y1) - std::max(py - 0.5f, y0));
        return horizontal * vertical;
    });
}

void Canvas::FillRoundedRect(float x0, float y0, float x1, float y1, float radius, Color color, float opacity) {
    if (x1 <= x0 || y1 <= y0) return;
    // A radius above half the shorter side would make hx or hy negative. A 10 x 4 rectangle with
    // radius 5 gets radius 2 and thus fully round ends.
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    const float cx = (x0 + x1) / 2;
    const float cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - radius;
    const float hy = (y1 - y0) / 2 - radius;
    Paint(x0, y0, x1, y1, color, opacity, [&](float px, float py) {
        // Measures from the inner rectangle left after taking the radius off each side. `outside`
        // is the distance to it, `inside` is negative within it, and subtracting the radius moves
        // the edge out to the rounded outline.
        float qx = std::fabs(px - cx) - hx;
        float qy = std::fabs(py - cy) - hy;
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        float inside = std::min(std::max(qx, qy), 0.0f);
        return Cover(outside + inside - radius);
    });
}

void Canvas::FillCircle(float cx, float cy, float radius, Color color, float opacity) {
    Paint(cx - radius, cy - radius, cx + radius, cy + radius, color, opacity,
          [&](float px, float py) { return Cover(std::hypot(px - cx, py - cy) - radius); });
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Color color, float opacity) {
    if (rx <= 0 || ry <= 0) return;
    const float scale = std::min(rx, ry);
    Paint(cx - rx, cy - ry, cx + rx, cy + ry, color, opacity, [&](float px, float py) {
        float dx = (px - cx) / rx;
        float dy = (py - cy) / ry;
        // An approximate distance, scaled by the smaller radius. With radii 20 and 10, one pixel
        // beyond the short end gives 1, but beyond the long end only 0.5, so the edge is softer
        // there.
        return Cover((std::sqrt(dx * dx + dy * dy) - 1) * scale);
    });
}

// The points must form a convex shape and may run in either direction. Fewer than three points, or
// points enclosing no area, draw nothing.
void Canvas::FillPolygon(const std::vector<Point>& points, Color color, float opacity) {
    if (points.size() < 3) return;
    float area = 0;
    float x0 = points[0].X, x1 = x0, y0 = points[0].Y, y1 = y0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        // Sums to twice the signed area: a 2 x 2 square gives 8 or -8. The sign tells the
        // direction of the points and later turns the normals outwards.
        area += a.X * b.Y - b.X * a.Y;
        x0 = std::min(x0, a.X), x1 = std::max(x1, a.X), y0 = std::min(y0, a.Y), y1 = std::max(y1, a.Y);
    }
    if (std::fabs(area) < 1e-6f) return;
    const float winding = area > 0 ? 1.0f : -1.0f;
    // Edge normals pointing outwards, so the largest signed distance to an edge line is the
    // distance of a convex shape (exact along edges, slightly soft at sharp corners).
    struct Edge {
        float Nx, Ny, C;
    };
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        float dx = b.X - a.X, dy = b.Y - a.Y;
        float length = std::hypot(dx, dy);
        // A repeated point makes an edge without length, which has no normal and would divide by
        // zero.
        if (length < 1e-6f) continue;
        float nx = dy / length * winding, ny = -dx / length * winding;
        edges.push_back({nx, ny, -(nx * a.X + ny * a.Y)});
    }
    Paint(x0, y0, x1, y1, color, opacity, [&](float px, float py) {
        float distance = -1e9f;
        for (const Edge& edge : edges) distance = std::max(distance, edge.Nx * px + edge.Ny * py + edge.C);
        return Cover(distance);
    });
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, Color color, float opacity) {
    const float r = width / 2;
    const float dx = x1 - x0, dy = y1 - y0;
    const float lengthSquared = dx * dx + dy * dy;
    Paint(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, color, opacity,
          [&](float px, float py) {
              // Finds the nearest point of the segment. Clamping t gives round ends, and a line of
              // no length becomes a dot. For a line from (0, 0) to (10, 0), the point (13, 0) gets
              // t = 1 and lies 3 from the end.
              float t = lengthSquared > 0 ? Clamp01(((px - x0) * dx + (py - y0) * dy) / lengthSquared) : 0;
              return Cover(std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - r);
          });
}

// `distance` takes pixel coordinates and must be negative inside the shape. The box has to enclose
// the shape, as parts well beyond it are not visited.
void Canvas::FillShape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& distance,
                       Color color, float opacity) {
    Paint(x0, y0, x1, y1, color, opacity, [&](float px, float py) { return Cover(distance(px, py)); });
}

void Canvas::Glow(float cx, float cy, float radius, Color color, float opacity) {
    Paint(cx - radius, cy - radius, cx + radius, cy + radius, color, opacity, [&](float px, float py) {
        // Falls from 1 at the centre to 0 at the radius; squaring fades it faster, so halfway out
        // a quarter remains.
        float t = 1 - std::hypot(px - cx, py - cy) / radius;
        return t <= 0 ? 0.0f : t * t;
    });
}

void Canvas::Vignette(float strength) {
    const float cx = _width / 2.0f, cy = _height / 2.0f;
    const float reach = std::hypot(cx, cy);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / reach;
            // Nothing changes within 0.55 of the way to a corner; from there the darkening grows
            // evenly to the full strength at the corner, with half of it at 0.775. It dims only
            // what is already drawn.
            float shade = 1 - strength * std::max(0.0f, d - 0.55f) / 0.45f;
            float* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 3];
            p[0] *= shade, p[1] *= shade, p[2] *= shade;
        }
}

std::vector<std::uint8_t> Canvas::ToRgb8() const {
    std::vector<std::uint8_t> bytes(_pixels.size());
    for (std::size_t i = 0; i < _pixels.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(std::lround(Clamp01(_pixels[i]) * 255.0f));
    return bytes;
}

}  // namespace art

#include "Flags.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "base/CatalogLanguages.h"
#include "catalog-art/ImageFiles.h"

namespace flags {
namespace {

using art::Canvas;
using art::Color;
using art::Point;
using art::Rgb;

constexpr float W = Width;
constexpr float H = Height;
constexpr float Pi = 3.14159265358979f;

using Distance = std::function<float(float, float)>;

float SegmentDistance(float px, float py, Point a, Point b) {
    const float dx = b.X - a.X, dy = b.Y - a.Y;
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0 ? std::clamp(((px - a.X) * dx + (py - a.Y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (a.X + t * dx), py - (a.Y + t * dy));
}

// Signed distance to any simple polygon, concave ones included (negative inside).
Distance Polygon(std::vector<Point> points) {
    return [points = std::move(points)](float px, float py) {
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point a = points[j], b = points[i];
            nearest = std::min(nearest, SegmentDistance(px, py, a, b));
            if ((b.Y > py) != (a.Y > py) && px < (a.X - b.X) * (py - b.Y) / (a.Y - b.Y) + b.X) inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

// A line `width` thick along the points, as one shape so that its joints blend cleanly.
Distance Polyline(std::vector<Point> points, float width) {
    return [points = std::move(points), width](float px, float py) {
        float nearest = std::numeric_limits<float>::max();
        for (size_t i = 1; i < points.size(); ++i)
            nearest = std::min(nearest, SegmentDistance(px, py, points[i - 1], points[i]));
        return nearest - width / 2;
    };
}

Distance Circle(float cx, float cy, float r) {
    return [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; };
}

// A five-pointed star of outer radius `r` with one point at `angle` (radians, y down).
Distance Star(float cx, float cy, float r, float angle) {
    std::vector<Point> points;
    const float inner = r * 0.382f;
    for (int i = 0; i < 10; ++i) {
        const float a = angle + i * Pi / 5;
        const float radius = i % 2 == 0 ? r : inner;
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return Polygon(std::move(points));
}

void Fill(Canvas& canvas, const Distance& shape, Color color) { canvas.FillShape(0, 0, W, H, shape, color); }

void HorizontalBands(Canvas& canvas, const std::vector<std::pair<float, int>>& bands) {
    float top = 0;
    for (const auto& [share, colour] : bands) {
        const float bottom = std::round(top + share * H);
        canvas.FillRect(0, top, W, bottom, Rgb(colour));
        top = bottom;
    }
}

void VerticalBands(Canvas& canvas, const std::vector<int>& colours) {
    const float width = W / colours.size();
    for (size_t i = 0; i < colours.size(); ++i)
        canvas.FillRect(std::round(i * width), 0, std::round((i + 1) * width), H, Rgb(colours[i]));
}

// English: the crosses of the British flag -- blue field, white saltire with a thin red one
// inside it, and the white-edged red cross over both. The red saltire keeps to the middle of
// the white one (the real flag's offset is too fine to read at the strip's size).
void PaintEnglish(Canvas& canvas) {
    canvas.FillRect(0, 0, W, H, Rgb(0x012169));
    const Distance diagonals = [](float px, float py) {
        return std::min(Polyline({{0, 0}, {W, H}}, 1)(px, py), Polyline({{0, H}, {W, 0}}, 1)(px, py));
    };
    Fill(
        canvas, [&](float px, float py) { return diagonals(px, py) - H * 0.1f; }, Rgb(0xFFFFFF));
    Fill(
        canvas, [&](float px, float py) { return diagonals(px, py) - H * 0.035f; }, Rgb(0xC8102E));
    const auto cross = [](float half) {
        return [half](float px, float py) { return std::min(std::fabs(px - W / 2), std::fabs(py - H / 2)) - half; };
    };
    Fill(canvas, cross(H / 6), Rgb(0xFFFFFF));
    Fill(canvas, cross(H / 10), Rgb(0xC8102E));
}

// Brazil, for the Brazilian Portuguese texts: the yellow rhombus on green, the blue globe with
// its white band, and a few of its stars (the motto is too fine to read at the strip's size).
void PaintBrazil(Canvas& canvas) {
    canvas.FillRect(0, 0, W, H, Rgb(0x009739));
    const float inset = W * 0.085f, cx = W / 2, cy = H / 2;
    Fill(canvas, Polygon({{inset, cy}, {cx, inset * H / W}, {W - inset, cy}, {cx, H - inset * H / W}}), Rgb(0xFEDD00));
    const float r = H * 0.25f;
    const Distance globe = Circle(cx, cy, r);
    Fill(canvas, globe, Rgb(0x012169));
    // The band is a piece of a large circle whose centre lies below and right of the globe, so
    // that it rises from left to right.
    const float bx = cx + H * 0.5f, by = cy + H * 1.2f, br = std::hypot(bx - cx, by - cy);
    Fill(
        canvas,
        [=](float px, float py) {
            return std::max(globe(px, py), std::fabs(std::hypot(px - bx, py - by) - br) - H * 0.03f);
        },
        Rgb(0xFFFFFF));
    const Point stars[] = {{-0.1f, 0.12f}, {0.05f, 0.16f}, {0.13f, 0.08f}, {-0.02f, 0.06f}, {0.1f, 0.2f}};
    for (const Point& star : stars) canvas.FillCircle(cx + star.X * H, cy + star.Y * H, H * 0.012f, Rgb(0xFFFFFF));
}

// Turkey: red with a white crescent and star, in the flag's own proportions of its height.
void PaintTurkey(Canvas& canvas) {
    canvas.FillRect(0, 0, W, H, Rgb(0xE30A17));
    const float g = H, cy = H / 2;
    const Distance outer = Circle(0.5f * g, cy, 0.25f * g);
    const Distance inner = Circle(0.5625f * g, cy, 0.2f * g);
    Fill(
        canvas, [&](float px, float py) { return std::max(outer(px, py), -inner(px, py)); }, Rgb(0xFFFFFF));
    Fill(canvas, Star(0.84f * g, cy, 0.125f * g, Pi), Rgb(0xFFFFFF));
}

}  // namespace

const std::vector<std::string>& Codes() {
    static const std::vector<std::string> codes(app::CatalogLanguageCodes.begin(), app::CatalogLanguageCodes.end());
    return codes;
}

Canvas Paint(const std::string& code) {
    Canvas canvas(Width, Height, Rgb(0xFFFFFF));
    if (code == "en")
        PaintEnglish(canvas);
    else if (code == "fr")
        VerticalBands(canvas, {0x0055A4, 0xFFFFFF, 0xEF4135});
    else if (code == "de")
        HorizontalBands(canvas, {{1 / 3.0f, 0x000000}, {1 / 3.0f, 0xDD0000}, {1 / 3.0f, 0xFFCE00}});
    else if (code == "id")
        HorizontalBands(canvas, {{0.5f, 0xCE1126}, {0.5f, 0xFFFFFF}});
    else if (code == "pl")
        HorizontalBands(canvas, {{0.5f, 0xFFFFFF}, {0.5f, 0xDC143C}});
    else if (code == "pt")
        PaintBrazil(canvas);
    else if (code == "ru")
        HorizontalBands(canvas, {{1 / 3.0f, 0xFFFFFF}, {1 / 3.0f, 0x0039A6}, {1 / 3.0f, 0xD52B1E}});
    else if (code == "es")
        HorizontalBands(canvas, {{0.25f, 0xAA151B}, {0.5f, 0xF1BF00}, {0.25f, 0xAA151B}});
    else if (code == "it")
        VerticalBands(canvas, {0x009246, 0xFFFFFF, 0xCE2B37});
    else if (code == "tr")
        PaintTurkey(canvas);
    else if (code == "uk")
        HorizontalBands(canvas, {{0.5f, 0x0057B7}, {0.5f, 0xFFD700}});
    else
        throw std::invalid_argument("no flag for the language '" + code + "'");
    // A thin grey edge (about a pixel where the flags are shown), so that white bands do not
    // melt into a white card.
    const Color edge = Rgb(0xB9C2B2);
    const float e = 3;
    canvas.FillRect(0, 0, W, e, edge);
    canvas.FillRect(0, H - e, W, H, edge);
    canvas.FillRect(0, 0, e, H, edge);
    canvas.FillRect(W - e, 0, W, H, edge);
    return canvas;
}

int PaintAll(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const std::string& code : Codes()) art::SavePng(Paint(code), folder / (code + ".png"));
    return static_cast<int>(Codes().size());
}

}  // namespace flags

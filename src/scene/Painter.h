#pragma once
// Painter: anti-aliased flat shapes painted into a picture when the templates are built (an
// editor would hold the results as image assets): shapes given by their signed distance, drawn
// with a one-pixel ramp across the edge and blended "over" what is already there.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace app::paint {

using engine::Color;
using engine::Vector2;

// A shape given by its signed distance in pixels (negative inside).
using Distance = std::function<float(float x, float y)>;

Distance RoundedBox(float x0, float y0, float x1, float y1, float radius);
Distance Disc(float cx, float cy, float radius);
// A segment with round ends, `width` thick.
Distance Stroke(Vector2 a, Vector2 b, float width);
// A convex polygon, its points in clockwise order on the screen (y down).
Distance Convex(std::vector<Vector2> points);
// Any simple polygon, convex or not, its points in either order.
Distance Outline(std::vector<Vector2> points);
Distance Union(Distance a, Distance b);
// Where both shapes are.
Distance Intersection(Distance a, Distance b);
// A heart `width` wide centred at (cx, cy): a square standing on its corner with a disc on each
// of its upper edges.
Distance Heart(float cx, float cy, float width);
// A five-pointed star centred at (cx, cy), its top point up, `outer` from the centre to a point
// and `inner` to the notches between them.
Distance Star(float cx, float cy, float outer, float inner);

class Painter {
public:
    Painter(int width, int height);

    // Blends `color` (its alpha times `opacity`) over the picture wherever `shape` covers it.
    // `x0, y0, x1, y1` bound the shape.
    void Fill(const Distance& shape, Color color, float x0, float y0, float x1, float y1, float opacity = 1);

    void RoundedRect(float x0, float y0, float x1, float y1, float radius, Color color, float opacity = 1);
    void Circle(float cx, float cy, float radius, Color color, float opacity = 1);
    void Line(Vector2 a, Vector2 b, float width, Color color);
    // A convex polygon, clockwise on the screen.
    void Polygon(const std::vector<Vector2>& points, Color color);
    void HeartShape(float cx, float cy, float size, Color color);
    void StarShape(float cx, float cy, float outer, float inner, Color color);

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::shared_ptr<engine::Texture> ToTexture(std::string source = {}) const;

private:
    int _width;
    int _height;
    std::vector<Color> _pixels;  // transparent at first
};

}  // namespace app::paint

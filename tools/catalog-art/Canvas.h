#pragma once
// Canvas: an RGB picture in floating point with the few anti-aliased primitives catalog art is
// drawn with. Coordinates are pixels, origin top-left, x to the right and y down; a pixel's
// centre is at (x + 0.5, y + 0.5). Every primitive takes an opacity in 0..1 and blends over
// what is there, so pictures are painted back to front.

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

struct Color {
    float R = 0;  // 0..1, sRGB
    float G = 0;
    float B = 0;
};

Color Rgb(int hex);                    // 0xRRGGBB
Color Mix(Color a, Color b, float t);  // t = 0 gives a, 1 gives b
Color Scale(Color c, float factor);    // darker below 1, lighter above
Color Hsv(float hueDegrees, float saturation, float value);

struct Point {
    float X = 0;
    float Y = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Color fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    Color At(int x, int y) const;

    void Blend(int x, int y, Color color, float opacity);

    // Top-to-bottom gradient over rows [y0, y1) of the whole width.
    void VerticalGradient(float y0, float y1, Color top, Color bottom, float opacity = 1);
    void FillRect(float x0, float y0, float x1, float y1, Color color, float opacity = 1);
    void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, Color color, float opacity = 1);
    void FillCircle(float cx, float cy, float radius, Color color, float opacity = 1);
    void FillEllipse(float cx, float cy, float rx, float ry, Color color, float opacity = 1);
    // A convex polygon, its points in either winding order.
    void FillPolygon(const std::vector<Point>& points, Color color, float opacity = 1);
    // A segment with round ends, `width` pixels thick.
    void Line(float x0, float y0, float x1, float y1, float width, Color color, float opacity = 1);
    // A soft disc that fades from `color` at the centre to nothing at `radius`.
    void Glow(float cx, float cy, float radius, Color color, float opacity = 1);
    // Any shape given by its signed distance (pixels, negative inside) over the box
    // [x0, x1) x [y0, y1). Intersections and clipped shapes are the maximum of two distances.
    void FillShape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& distance,
                   Color color, float opacity = 1);
    // Darkens the corners; `strength` 0..1.
    void Vignette(float strength);

    // 8-bit RGB rows, top row first, for the image writers.
    std::vector<std::uint8_t> ToRgb8() const;

private:
    // Calls coverage(px, py) for every pixel centre of the clipped box and blends by it.
    template <typename Coverage>
    void Paint(float x0, float y0, float x1, float y1, Color color, float opacity, Coverage coverage);

    int _width;
    int _height;
    std::vector<float> _pixels;  // R, G, B per pixel
};

}  // namespace art

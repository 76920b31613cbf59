#pragma once
// Plane geometry of the UI: rectangles and affine transforms in world space.
//
// World space is the logical screen (1080 x 1920 pixels) with y up and the origin at the
// bottom-left corner; screen space (ScreenRect, input events, the draw list) has y down and
// the origin at the top-left. The two differ only by the y flip below.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Color.h"

namespace engine {

enum class Axis { Horizontal = 0, Vertical = 1 };

// The coordinate of `v` along axis 0 (x) or 1 (y).
inline float& Coord(Vector2& v, int axis) { return axis == 0 ? v.X : v.Y; }
inline float Coord(const Vector2& v, int axis) { return axis == 0 ? v.X : v.Y; }

// An axis-aligned rectangle with y up: (X, Y) is the bottom-left corner.
struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.X, min.Y, max.X - min.X, max.Y - min.Y}; }
    constexpr float XMin() const { return X; }
    constexpr float YMin() const { return Y; }
    constexpr float XMax() const { return X + Width; }
    constexpr float YMax() const { return Y + Height; }
    constexpr Vector2 Min() const { return {X, Y}; }
    constexpr Vector2 Max() const { return {X + Width, Y + Height}; }
    constexpr Vector2 Size() const { return {Width, Height}; }
    constexpr Vector2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    // Edges included, so that a point on a shared border hits both neighbours' test alike.
    constexpr bool Contains(Vector2 p) const { return p.X >= X && p.X <= XMax() && p.Y >= Y && p.Y <= YMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        return X < o.XMax() && o.X < XMax() && Y < o.YMax() && o.Y < YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// x' = A x + C y + Tx, y' = B x + D y + Ty.
struct Matrix2D {
    float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;

    // Translation, then rotation by `degrees` counter-clockwise, then scale (applied to a point
    // in that reverse order: scale first).
    static Matrix2D TRS(Vector2 translation, float degrees, Vector2 scale) {
        Matrix2D m;
        if (degrees == 0) {
            m.A = scale.X;
            m.D = scale.Y;
        } else {
            float cs, sn;
            // Quarter turns are exact, so that turned rectangles keep whole-pixel corners.
            const float turns = degrees / 90.0f;
            if (turns == std::round(turns)) {
                static constexpr float Cos[4] = {1, 0, -1, 0}, Sin[4] = {0, 1, 0, -1};
                const int q = ((static_cast<int>(std::round(turns)) % 4) + 4) % 4;
                cs = Cos[q];
                sn = Sin[q];
            } else {
                const float radians = degrees * 3.14159265358979323846f / 180.0f;
                cs = std::cos(radians);
                sn = std::sin(radians);
            }
            m.A = cs * scale.X;
            m.B = sn * scale.X;
            m.C = -sn * scale.Y;
            m.D = cs * scale.Y;
        }
        m.Tx = translation.X;
        m.Ty = translation.Y;
        return m;
    }

    constexpr Vector2 TransformPoint(Vector2 p) const { return {A * p.X + C * p.Y + Tx, B * p.X + D * p.Y + Ty}; }
    constexpr Vector2 TransformVector(Vector2 v) const { return {A * v.X + C * v.Y, B * v.X + D * v.Y}; }

    constexpr Matrix2D operator*(const Matrix2D& o) const {
        Matrix2D m;
        m.A = A * o.A + C * o.B;
        m.B = B * o.A + D * o.B;
        m.C = A * o.C + C * o.D;
        m.D = B * o.C + D * o.D;
        m.Tx = A * o.Tx + C * o.Ty + Tx;
        m.Ty = B * o.Tx + D * o.Ty + Ty;
        return m;
    }

    // The identity for a singular matrix (a zero scale): nothing can be mapped back anyway.
    Matrix2D Inverse() const {
        const float det = A * D - B * C;
        if (det == 0) return {};
        const float inv = 1.0f / det;
        Matrix2D m{D * inv, -B * inv, -C * inv, A * inv, 0, 0};
        m.Tx = -(m.A * Tx + m.C * Ty);
        m.Ty = -(m.B * Tx + m.D * Ty);
        return m;
    }

    // No rotation or shear: rectangles stay axis-aligned.
    constexpr bool IsAxisAligned() const { return B == 0 && C == 0; }

    // The bounding box of `r` after the transform.
    Rect TransformRect(const Rect& r) const {
        if (IsAxisAligned()) {
            float x0 = A * r.X + Tx, x1 = A * r.XMax() + Tx;
            float y0 = D * r.Y + Ty, y1 = D * r.YMax() + Ty;
            return Rect::FromMinMax({std::min(x0, x1), std::min(y0, y1)}, {std::max(x0, x1), std::max(y0, y1)});
        }
        const std::array<Vector2, 4> p{TransformPoint({r.X, r.Y}), TransformPoint({r.X, r.YMax()}),
                                       TransformPoint({r.XMax(), r.YMax()}), TransformPoint({r.XMax(), r.Y})};
        Vector2 lo = p[0], hi = p[0];
        for (const auto& q : p) {
            lo = {std::min(lo.X, q.X), std::min(lo.Y, q.Y)};
            hi = {std::max(hi.X, q.X), std::max(hi.Y, q.Y)};
        }
        return Rect::FromMinMax(lo, hi);
    }

    constexpr bool operator==(const Matrix2D&) const = default;
};

// ---- world <-> screen ----------------------------------------------------------------------
// The flip is about the logical screen's current height.
inline Vector2 WorldToScreenPoint(Vector2 world) { return {world.X, LogicalScreenHeight() - world.Y}; }
inline Vector2 ScreenToWorldPoint(Vector2 screen) { return {screen.X, LogicalScreenHeight() - screen.Y}; }
inline ScreenRect WorldToScreenRect(const Rect& r) {
    return {r.X, LogicalScreenHeight() - r.YMax(), r.Width, r.Height};
}
inline Rect ScreenToWorldRect(const ScreenRect& r) {
    return {r.X, LogicalScreenHeight() - r.Bottom(), r.Width, r.Height};
}

}  // namespace engine

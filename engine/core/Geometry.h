// Points, sizes, rectangles, colours and 2D affine transforms in design units (y up).
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Small value types without shared state, where equality, if defined, is exact. Affine ties the
// geometric ones together: apply() maps a Vec2, operator* chains transforms, inverse() maps points
// back, and boundsOf() turns a Size into the Rect enclosing its transformed corners.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// The accessors and tests expect a non-negative size: with width -10, maxX() lies left of minX()
// and contains() is false for every point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    // Edges count as inside.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Rectangles that only touch at an edge intersect.
    constexpr bool intersects(const Rect& o) const {
        // Looks for a gap on either axis and negates the answer: x spans 0..10 and 10..20 have no
        // gap, as 10 < 10 is false.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Rgb8 {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Rgb8&) const = default;
};

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
};

// Components from 0 to 1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    // Stored column by column: (a, b) is where the x axis goes, (c, d) where the y axis goes. The
    // defaults are the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by `degrees` clockwise (y up), as node rotations are given.
    static Affine rotationClockwise(float degrees) {
        // Negated because the matrix below turns anticlockwise for a positive angle. With 90
        // degrees, sn is about -1, so (1, 0) maps to about (0, -1): right becomes down.
        float r = -degrees * 3.14159265358979323846f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (*this) after `inner`: first inner, then this.
    constexpr Affine operator*(const Affine& m) const {
        // The inner translation passes through this transform's linear part, so order matters:
        // scale(2, 2) * translation(3, 0) has tx = 6, the reverse order tx = 3.
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    // The axis-aligned bounds of the rectangle (0, 0, size) once transformed (exact unless
    // the transform rotates).
    Rect boundsOf(Size size) const {
        // All four corners are needed, since a rotation or a negative scale can make any of them
        // the extreme one.
        const Vec2 c[4] = {apply({0, 0}), apply({size.width, 0}), apply({size.width, size.height}),
                           apply({0, size.height})};
        // Starts from a real corner, not from zero, which would stretch the bounds of a translated
        // rectangle to the origin.
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const Vec2& p : c) {
            x0 = p.x < x0 ? p.x : x0;
            x1 = p.x > x1 ? p.x : x1;
            y0 = p.y < y0 ? p.y : y0;
            y1 = p.y > y1 ? p.y : y1;
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    Affine inverse() const {
        float det = a * d - b * c;
        // A singular transform, such as scale(0, 1), has no inverse; the all-zero result sends
        // every point to (0, 0).
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float id = 1.0f / det;
        // The new translation undoes the old one in the inverted axes: for scale 2 and tx = 6, id
        // is 0.25, a becomes 0.5 and tx becomes -12 * 0.25 = -3.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
};

}  // namespace engine

// Shapes as untextured quads.
#include "engine/scene/ShapeNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Records rectangles outlines and dots as shapes in the node's space and replays them as filled
// quads on each draw, in the order they were added. The draw calls append to one list that draw()
// reads without changing, so shapes stay from frame to frame and later ones cover earlier ones.
constexpr int kDotSegments = 24;

// Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
uint8_t byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void fillRect(Renderer& r, const Affine& world, float x0, float y0, float x1, float y1, Rgba8 col) {
    const Vec2 c[4] = {world.apply({x0, y0}), world.apply({x1, y0}), world.apply({x1, y1}),
                       world.apply({x0, y1})};
    r.fillQuad(c, col);
}

}  // namespace

RefPtr<ShapeNode> ShapeNode::create() { return makeRef<ShapeNode>(); }

void ShapeNode::drawRect(Vec2 origin, Vec2 dest, Rgba color, float lineWidth) {
    // A negative width is stored as 0, and draw() skips shapes of size 0.
    _shapes.push_back({false, origin, dest, std::max(lineWidth, 0.0f), color});
}

void ShapeNode::drawDot(Vec2 centre, float radius, Rgba color) {
    _shapes.push_back({true, centre, centre, std::max(radius, 0.0f), color});
}

void ShapeNode::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    if (displayedOpacity == 0) return;
    for (const Shape& s : _shapes) {
        const Rgba8 col{byte(s.color.r), byte(s.color.g), byte(s.color.b),
                        uint8_t(byte(s.color.a) * displayedOpacity / 255)};
        if (col.a == 0 || s.size <= 0) continue;
        if (s.dot) {
            // A fan of triangles, two per convex quad (centre and three rim points).
            auto rim = [&](int i) {
                float a = float(i) * 6.28318530717958647692f / kDotSegments;
                return world.apply({s.a.x + s.size * std::cos(a), s.a.y + s.size * std::sin(a)});
            };
            const Vec2 centre = world.apply(s.a);
            // Stepping by two needs an even segment count: 24 segments give 12 quads, and the last
            // ends at rim(24), a full turn that closes the circle.
            for (int i = 0; i < kDotSegments; i += 2) {
                const Vec2 c[4] = {centre, rim(i), rim(i + 1), rim(i + 2)};
                r.fillQuad(c, col);
            }
            continue;
        }
        // The line is centred on the rectangle's edge and at least 1 unit wide before the world
        // transform: width 0.5 gives h = 0.5.
        const float h = std::max(s.size, 1.0f) / 2;
        const float x0 = std::min(s.a.x, s.b.x), x1 = std::max(s.a.x, s.b.x);
        const float y0 = std::min(s.a.y, s.b.y), y1 = std::max(s.a.y, s.b.y);
        fillRect(r, world, x0 - h, y0 - h, x1 + h, y0 + h, col);  // bottom
        fillRect(r, world, x0 - h, y1 - h, x1 + h, y1 + h, col);  // top
        // Top and bottom already cover the corners, so the sides fill just the gap and translucent
        // colour is not laid twice there. With height 10 and width 4, h is 2 and the sides are 6
        // high; at height 4 or less there is no gap.
        if (y1 - y0 > 2 * h) {
            fillRect(r, world, x0 - h, y0 + h, x0 + h, y1 - h, col);  // left
            fillRect(r, world, x1 - h, y0 + h, x1 + h, y1 - h, col);  // right
        }
    }
}

}  // namespace engine

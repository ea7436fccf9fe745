// World rectangles of nodes, for tests of what covers what on screen.
#pragma once

#include <algorithm>
#include <ostream>

#include "engine/scene/Node.h"

namespace engine::test {

struct WorldRect {
    float x0, y0, x1, y1;
    // Less than half a unit across either way: nothing is covered.
    bool empty() const { return x1 - x0 < 0.5f || y1 - y0 < 0.5f; }
};

inline WorldRect intersect(const WorldRect& a, const WorldRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
            std::min(a.y1, b.y1)};
}

// The rectangle a node's content covers in the world, with every scale and anchor on its way.
inline WorldRect worldRectOf(const Node& n) {
    const Size s = n.contentSize();
    WorldRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : {Vec2{0, 0}, Vec2{s.width, 0}, Vec2{0, s.height}, Vec2{s.width, s.height}}) {
        const Vec2 w = n.convertToWorldSpace(p);
        r = {std::min(r.x0, w.x), std::min(r.y0, w.y), std::max(r.x1, w.x), std::max(r.y1, w.y)};
    }
    return r;
}

inline std::ostream& operator<<(std::ostream& o, const WorldRect& r) {
    return o << "(" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1 << ")";
}

}  // namespace engine::test

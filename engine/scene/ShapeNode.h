// A node of simple shapes in its own space: rectangle outlines with a line width and filled
// dots, for debug boxes and panel outlines.
//
// Contract: shapes stay until clear(); they are drawn in the order added, in their own
// colours (components 0..1) times the node's displayed opacity; the node's colour does not
// tint them. Lines thinner than one design unit are drawn one unit wide so they stay
// visible. The content size is not touched.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class ShapeNode : public Node {
public:
    static RefPtr<ShapeNode> create();

    // The outline of the rectangle with corners `origin` and `dest`, centred on its edges.
    void drawRect(Vec2 origin, Vec2 dest, Rgba color, float lineWidth = 1);
    void drawDot(Vec2 centre, float radius, Rgba color);
    void clear() { _shapes.clear(); }
    size_t shapeCount() const { return _shapes.size(); }

    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

private:
    struct Shape {
        bool dot = false;
        Vec2 a, b;       // rectangle corners, or the dot's centre in a
        float size = 1;  // line width or radius
        Rgba color;
    };
    std::vector<Shape> _shapes;
};

}  // namespace engine

// Rectangular clipping through the renderer's clip stack.
#include "engine/scene/ClippingNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode::ClippingNode(RefPtr<Node> stencil) : _stencil(std::move(stencil)) {}

RefPtr<ClippingNode> ClippingNode::create(RefPtr<Node> stencil) {
    return makeRef<ClippingNode>(std::move(stencil));
}

Rect ClippingNode::clipRect(const Affine& world) const {
    if (!_stencil) return {};
    Size s = _stencil->contentSize();
    if (s.width <= 0 || s.height <= 0) return {};
    const Affine m = world * _stencil->nodeToParentTransform();
    const Vec2 p[4] = {m.apply({0, 0}), m.apply({s.width, 0}), m.apply({s.width, s.height}),
                       m.apply({0, s.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ClippingNode::visit(Renderer* r, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!r || !isVisible()) return;
    Rect clip = clipRect(parentWorld * nodeToParentTransform());
    if (clip.size.width <= 0 || clip.size.height <= 0) return;
    r->pushClip(clip);
    Node::visit(r, parentWorld, parentOpacity);
    r->popClip();
}

}  // namespace engine

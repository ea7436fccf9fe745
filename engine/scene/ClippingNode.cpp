// Rectangular clipping through the renderer's clip stack.
#include "engine/scene/ClippingNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

// Derives a world-space clip from the stencil on each visit and brackets the inherited traversal
// with it.
ClippingNode::ClippingNode(RefPtr<Node> stencil) : _stencil(std::move(stencil)) {}

RefPtr<ClippingNode> ClippingNode::create(RefPtr<Node> stencil) {
    return makeRef<ClippingNode>(std::move(stencil));
}

Rect ClippingNode::clipRect(const Affine& world) const {
    if (!_stencil) return {};
    Size s = _stencil->contentSize();
    if (s.width <= 0 || s.height <= 0) return {};
    return (world * _stencil->nodeToParentTransform()).boundsOf(s);
}

void ClippingNode::visit(Renderer* r, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!r || !isVisible()) return;
    Rect clip = clipRect(parentWorld * nodeToParentTransform());
    // An empty clip ends the visit before anything is pushed, so the whole subtree is skipped.
    if (clip.size.width <= 0 || clip.size.height <= 0) return;
    r->pushClip(clip);
    Node::visit(r, parentWorld, parentOpacity);
    // Balances the push above; otherwise this clip would still apply to nodes visited later.
    r->popClip();
}

}  // namespace engine

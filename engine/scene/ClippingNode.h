// A clipping node: its children show only inside the rectangle of its stencil node.
//
// Contract: the stencil is a node of its own (not a child, never drawn) placed in the
// clipping node's space by its position, anchor, scale and rotation; the clip is the
// axis-aligned world rectangle around the stencil's content rectangle, read anew every frame
// (resize or move the stencil to change it). Clips nest with those of enclosing clipping
// nodes. Without a stencil, or with an empty one, nothing shows. Not inverted.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    explicit ClippingNode(RefPtr<Node> stencil = nullptr);
    static RefPtr<ClippingNode> create(RefPtr<Node> stencil = nullptr);

    Node* stencil() const { return _stencil.get(); }
    void setStencil(RefPtr<Node> stencil) { _stencil = std::move(stencil); }
    // The clip rectangle in world space for the node's world transform.
    Rect clipRect(const Affine& world) const;

    void visit(Renderer* r, const Affine& parentWorld, uint8_t parentOpacity) override;

private:
    RefPtr<Node> _stencil;
};

}  // namespace engine

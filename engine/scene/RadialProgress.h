// A radial progress overlay: the part of a sprite frame swept clockwise from twelve o'clock
// around a centre point, in proportion to a percentage (0 shows nothing, 100 the whole
// frame). A negative x scale mirrors it, so the sweep runs anticlockwise on screen.
//
// Contract: content size = the frame's size; anchor (0.5, 0.5); the centre point is a
// fraction of the frame (default (0.5, 0.5)); percentages are clamped to 0..100. Drawn in the
// node's colour at its displayed opacity.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Frame.h"
#include "engine/scene/Node.h"

namespace engine {

class RadialProgress : public Node {
public:
    explicit RadialProgress(RefPtr<Frame> frame);
    // "#name" for a frame, else an image; a missing one logs and draws nothing.
    static RefPtr<RadialProgress> create(std::string_view picture);
    static RefPtr<RadialProgress> createWithFrame(RefPtr<Frame> frame);

    float percentage() const { return _percent; }
    void setPercentage(float percent);
    Vec2 midpoint() const { return _mid; }
    void setMidpoint(Vec2 fraction);
    const RefPtr<Frame>& frame() const { return _frame; }

    // The swept outline in content space: the centre, then the boundary points in clockwise
    // order (empty at 0 %, the frame's four corners at 100 %).
    std::vector<Vec2> sweptPolygon() const;

    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

private:
    RefPtr<Frame> _frame;
    float _percent = 0;
    Vec2 _mid{0.5f, 0.5f};
};

}  // namespace engine

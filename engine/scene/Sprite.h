// A sprite: one picture (a sprite frame, or a whole image) drawn over its content size.
//
// Contract: the content size is the frame's untrimmed size and follows the frame when it
// changes; the anchor starts at (0.5, 0.5). A name starting with "#" means a frame of the
// frame cache, any other name an image of the texture cache. A frame or image that cannot be
// found gives one log line and a sprite that draws nothing (content size 0), never nullptr.
// The sprite holds its frame (and so its texture): dropping the frame's sheet from the frame
// cache does not change what it shows. Drawn in the node's colour (as a tint) at its
// displayed opacity, with its blend mode.
#pragma once

#include <string_view>

#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> create(std::string_view name);
    static RefPtr<Sprite> createWithFrame(RefPtr<Frame> frame);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);

    const RefPtr<Frame>& frame() const { return _frame; }
    // nullptr shows nothing.
    void setFrame(RefPtr<Frame> frame);
    // A frame of the frame cache by name ("#" optional); when there is none, false with a log
    // line, and the sprite shows nothing (content size 0) until it is given a frame.
    bool setFrame(std::string_view frameName);

    bool isFlipX() const { return _flipX; }
    void setFlipX(bool flip) { _flipX = flip; }
    BlendMode blendMode() const { return _blend; }
    void setBlendMode(BlendMode mode) { _blend = mode; }

    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

    // Where the frame's picture lies in content space (trimmed frames sit at their offset).
    Rect pictureRect() const;

private:
    RefPtr<Frame> _frame;
    bool _flipX = false;
    BlendMode _blend = BlendMode::Alpha;
};

// The frame a "#name" or image name stands for; nullptr (one log line) when there is none.
RefPtr<Frame> findPicture(std::string_view name);

// Draws `frame` over `rect` (content space) with the world transform; for node kinds that
// show a frame.
void drawFrame(Renderer& r, const Frame& frame, const Rect& rect, const Affine& world, Rgba8 color,
               bool flipX = false);

}  // namespace engine

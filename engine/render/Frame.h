// A named region of a texture: what a sprite, a bone display or a particle shows.
//
// Contract: frames are immutable and shared by RefPtr; a frame keeps its texture alive, so a
// sprite that holds a frame keeps drawing after the frame's sheet left the frame cache.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class Frame : public Ref {
public:
    // `rect`: the region in texture pixels (top-left origin) with the picture's own size;
    // `rotated`: the region lies in the texture turned a quarter clockwise (it covers
    // rect.height x rect.width pixels there); `offset`: the region's centre from the centre
    // of the untrimmed picture (y up); `originalSize`: the untrimmed size (rect's size when
    // zero).
    static RefPtr<Frame> create(RefPtr<Texture> texture, const Rect& rect, bool rotated = false,
                                Vec2 offset = {}, Size originalSize = {});
    // The whole texture.
    static RefPtr<Frame> fromTexture(RefPtr<Texture> texture);

    const RefPtr<Texture>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    bool rotated() const { return _rotated; }
    Vec2 offset() const { return _offset; }
    // The size the frame stands for: a sprite's content size.
    Size originalSize() const { return _originalSize; }
    // Texture coordinates (0..1) of the picture's corners bottom-left, bottom-right,
    // top-right, top-left; flipX swaps left and right.
    void texCoords(Vec2 uv[4], bool flipX = false) const;

private:
    Frame() = default;
    RefPtr<Texture> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine

// Sprite frames and their texture coordinates.
#include "engine/render/Frame.h"

#include <utility>

namespace engine {

// Describes a picture's place in a texture and turns it into corner coordinates for drawing. Both
// factories end in create, and texCoords works from the stored rect and the texture's pixel size.
RefPtr<Frame> Frame::create(RefPtr<Texture> texture, const Rect& rect, bool rotated, Vec2 offset,
                            Size originalSize) {
    RefPtr<Frame> f(new Frame());
    f->_texture = std::move(texture);
    f->_rect = rect;
    f->_rotated = rotated;
    f->_offset = offset;
    f->_originalSize = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return f;
}

RefPtr<Frame> Frame::fromTexture(RefPtr<Texture> texture) {
    // Read before the texture is moved away; a null texture gives an empty rect.
    Size s = texture ? texture->size() : Size();
    return create(std::move(texture), Rect(0, 0, s.width, s.height));
}

void Frame::texCoords(Vec2 uv[4], bool flipX) const {
    float tw = _texture ? float(_texture->pixelWidth()) : 0;
    float th = _texture ? float(_texture->pixelHeight()) : 0;
    if (tw <= 0 || th <= 0) {
        for (int i = 0; i < 4; ++i) uv[i] = {};
        return;
    }
    float x = _rect.origin.x, y = _rect.origin.y, w = _rect.size.width, h = _rect.size.height;
    // A turned region is h wide and w high: a 30 x 10 picture covers 10 x 30 texture pixels.
    if (_rotated) {
        // The picture's left edge runs along the region's top edge.
        float l = x / tw, r = (x + h) / tw, t = y / th, b = (y + w) / th;
        uv[0] = {l, t};
        uv[1] = {l, b};
        uv[2] = {r, b};
        uv[3] = {r, t};
    } else {
        float l = x / tw, r = (x + w) / tw, t = y / th, b = (y + h) / th;
        uv[0] = {l, b};
        uv[1] = {r, b};
        uv[2] = {r, t};
        uv[3] = {l, t};
    }
    // Swapping by picture corner mirrors turned frames correctly too.
    if (flipX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
}

}  // namespace engine

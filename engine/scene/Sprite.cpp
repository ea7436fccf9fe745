// Sprites over frames of the frame cache or whole images.
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureStore.h"

namespace engine {

RefPtr<Frame> findPicture(std::string_view name) {
    if (name.starts_with("#")) {
        RefPtr<Frame> f = FrameCache::instance().frame(name.substr(1));
        if (!f) log("[Sprite]: frame not found", name.substr(1));
        return f;
    }
    RefPtr<Texture> t = TextureStore::instance().load(name);  // logs when missing
    // A null texture and an empty one both count as missing, so callers have a single null check
    // to make.
    if (!t || t->isEmpty()) return nullptr;
    return Frame::fromTexture(t);
}

void drawFrame(Renderer& r, const Frame& frame, const Rect& rect, const Affine& world, Rgba8 color,
               bool flipX) {
    if (color.a == 0 || !frame.texture()) return;
    SDL_Texture* tex = frame.texture()->bind(r);
    if (!tex) return;
    const float x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    // Each corner goes through the transform separately, so a rotated or skewed node gives a
    // slanted quad. The corners run round the rectangle from its minimum corner and are paired
    // with the texture coordinates by index.
    const Vec2 c[4] = {world.apply({x0, y0}), world.apply({x1, y0}), world.apply({x1, y1}),
                       world.apply({x0, y1})};
    Vec2 uv[4];
    frame.texCoords(uv, flipX);
    r.drawQuad(tex, c, uv, color);
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(std::string_view name) { return createWithFrame(findPicture(name)); }

RefPtr<Sprite> Sprite::createWithFrame(RefPtr<Frame> frame) {
    RefPtr<Sprite> s = makeRef<Sprite>();
    s->setFrame(std::move(frame));
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    // A null texture becomes a null frame here, which setFrame accepts, so the result is still a
    // sprite.
    return createWithFrame(texture ? Frame::fromTexture(std::move(texture)) : nullptr);
}

void Sprite::setFrame(RefPtr<Frame> frame) {
    _frame = std::move(frame);
    setContentSize(_frame ? _frame->originalSize() : Size());
}

bool Sprite::setFrame(std::string_view frameName) {
    if (frameName.starts_with("#")) frameName.remove_prefix(1);
    RefPtr<Frame> f = FrameCache::instance().frame(frameName);
    if (!f) log("[Sprite]: frame not found", frameName);
    // Read before the move below empties f. The null frame is passed on as well, so a failed
    // lookup clears the old picture.
    const bool found = f != nullptr;
    setFrame(std::move(f));
    return found;
}

// The trimmed picture is centred in the untrimmed size, then shifted by its offset. A 60x40
// picture from a 100x80 original with offset (10, 5) starts at (30, 25); flipped, the x offset
// changes sign and it starts at (10, 25).
Rect Sprite::pictureRect() const {
    if (!_frame) return {};
    Size full = _frame->originalSize();
    Size pic = _frame->rect().size;
    Vec2 off = _frame->offset();
    if (_flipX) off.x = -off.x;
    return Rect((full.width - pic.width) / 2 + off.x, (full.height - pic.height) / 2 + off.y,
                pic.width, pic.height);
}

void Sprite::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    if (!_frame || displayedOpacity == 0) return;
    const Rgb8 c = color();
    // The renderer's mode is shared by whatever is drawn next, so it is put back after the quad.
    const BlendMode before = r.blendMode();
    if (_blend != before) r.setBlendMode(_blend);
    drawFrame(r, *_frame, pictureRect(), world, {c.r, c.g, c.b, displayedOpacity}, _flipX);
    if (_blend != before) r.setBlendMode(before);
}

}  // namespace engine

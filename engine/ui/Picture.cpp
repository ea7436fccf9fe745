// Picture lookup and stretched, partial drawing of sprite frames.
#include "engine/ui/Picture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"

namespace engine {

// Turns a picture reference into a frame and draws such a frame stretched over a rectangle,
// optionally cut to a horizontal part of it. Lookup and drawing are separate steps: the caller
// keeps the returned frame and passes it to each draw. A null frame is a valid result, and
// drawPicture() accepts it and draws nothing.
RefPtr<Frame> loadPicture(const PictureRef& picture, std::string_view who) {
    switch (picture.source) {
        case PictureRef::Source::None:
            return nullptr;
        case PictureRef::Source::Frame: {
            std::string_view name = picture.name;
            if (!name.empty() && name[0] == '#') name.remove_prefix(1);
            RefPtr<Frame> frame = FrameCache::instance().frame(name);
            if (!frame) log(who, "missing sprite frame", name);
            return frame;
        }
        case PictureRef::Source::File:
            return Frame::fromTexture(TextureStore::instance().load(picture.name));
    }
    return nullptr;
}

namespace {

Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

void drawPicture(Renderer& r, const Affine& world, const Frame* frame, const Rect& dest,
                 Rgba8 color, float fromX, float toX) {
    if (!frame || !frame->texture() || frame->texture()->isEmpty()) return;
    Size original = frame->originalSize();
    Size region = frame->rect().size;
    // Both sizes are divisors below, directly or through the width of the stretched region.
    if (original.width <= 0 || original.height <= 0 || region.width <= 0 || region.height <= 0)
        return;
    // For an original 100 wide, a region 60 wide with offset 10 and a dest 200 wide at 0, the
    // scale is 2 and the region covers 60 to 180.
    float sx = dest.size.width / original.width;
    float sy = dest.size.height / original.height;
    // The stored region sits inside the untrimmed picture, its centre moved by the offset.
    float left = dest.origin.x + ((original.width - region.width) / 2 + frame->offset().x) * sx;
    float bottom = dest.origin.y + ((original.height - region.height) / 2 + frame->offset().y) * sy;
    float right = left + region.width * sx;
    float top = bottom + region.height * sy;

    float clipLeft = dest.origin.x + dest.size.width * std::clamp(fromX, 0.0f, 1.0f);
    float clipRight = dest.origin.x + dest.size.width * std::clamp(toX, 0.0f, 1.0f);
    float l = std::max(left, clipLeft), rr = std::min(right, clipRight);
    // The cut may fall wholly in the trimmed border: in that example a toX of 0.25 ends at 50,
    // left of the region.
    if (rr <= l || top <= bottom) return;

    Vec2 uv[4];
    frame->texCoords(uv);
    // Texture coordinates follow the horizontal cut: fractions of the region's width.
    float f0 = (l - left) / (right - left), f1 = (rr - left) / (right - left);
    // The bottom edge runs from uv[0] to uv[1] and the top from uv[3] to uv[2]. Cutting along the
    // edges, not along one texture axis, also works for a region stored turned.
    Vec2 cut[4] = {lerp(uv[0], uv[1], f0), lerp(uv[0], uv[1], f1), lerp(uv[3], uv[2], f1),
                   lerp(uv[3], uv[2], f0)};
    Vec2 corners[4] = {world.apply({l, bottom}), world.apply({rr, bottom}), world.apply({rr, top}),
                       world.apply({l, top})};
    SDL_Texture* texture = frame->texture()->bind(r);
    if (!texture) return;
    r.drawQuad(texture, corners, cut, color);
}

}  // namespace engine

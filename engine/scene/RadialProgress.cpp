// Radial sweeps as triangle fans over the frame's picture.
#include "engine/scene/RadialProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Shows a percentage of a picture by cutting its rectangle along a clockwise sweep. sweptPolygon()
// builds the outline in content space from the frame, percentage and midpoint, and draw() turns it
// into a textured triangle fan. Nothing is cached between draws, so the setters just store their
// values. At 100 percent the whole frame is drawn directly.
constexpr float kTwoPi = 6.28318530717958647692f;

// The picture's place in content space (trimmed frames sit at their offset).
Rect pictureOf(const Frame& f) {
    Size full = f.originalSize(), pic = f.rect().size;
    // A 60 x 40 picture in a 100 x 100 original with offset (5, 0) starts at x = 40 / 2 + 5 = 25
    // and y = 60 / 2 = 30.
    return Rect((full.width - pic.width) / 2 + f.offset().x,
                (full.height - pic.height) / 2 + f.offset().y, pic.width, pic.height);
}

}  // namespace

RadialProgress::RadialProgress(RefPtr<Frame> frame) : _frame(std::move(frame)) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(_frame ? _frame->originalSize() : Size());
}

RefPtr<RadialProgress> RadialProgress::create(std::string_view picture) {
    return createWithFrame(findPicture(picture));
}

RefPtr<RadialProgress> RadialProgress::createWithFrame(RefPtr<Frame> frame) {
    return makeRef<RadialProgress>(std::move(frame));
}

void RadialProgress::setPercentage(float percent) {
    // NaN compares false with both bounds, so std::clamp would let it through.
    if (std::isnan(percent)) percent = 0;
    _percent = std::clamp(percent, 0.0f, 100.0f);
}

void RadialProgress::setMidpoint(Vec2 fraction) {
    _mid = {std::clamp(fraction.x, 0.0f, 1.0f), std::clamp(fraction.y, 0.0f, 1.0f)};
}

std::vector<Vec2> RadialProgress::sweptPolygon() const {
    std::vector<Vec2> out;
    if (!_frame || _percent <= 0) return out;
    const Rect r = pictureOf(*_frame);
    if (_percent >= 100) {
        out = {
            {r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
        return out;
    }
    const Size full = _frame->originalSize();
    // The midpoint is a fraction of the untrimmed size, so it can fall in the trimmed margin;
    // clamping brings it onto the picture.
    const Vec2 m{std::clamp(_mid.x * full.width, r.minX(), r.maxX()),
                 std::clamp(_mid.y * full.height, r.minY(), r.maxY())};
    const float sweep = _percent / 100.0f * kTwoPi;
    auto clockwiseAngle = [&](Vec2 p) {
        // With x as the first argument, zero points up and angles grow clockwise: a point to the
        // right gives a quarter turn, one to the left -pi/2, wrapped to 3pi/2.
        float a = std::atan2(p.x - m.x, p.y - m.y);
        return a < 0 ? a + kTwoPi : a;
    };
    out.push_back(m);
    out.push_back({m.x, r.maxY()});
    // Listed clockwise from the top right, so the corners passed by the sweep join the outline in
    // order.
    const Vec2 corners[4] = {
        {r.maxX(), r.maxY()}, {r.maxX(), r.minY()}, {r.minX(), r.minY()}, {r.minX(), r.maxY()}};
    for (const Vec2& c : corners) {
        // A midpoint on a corner has no direction to it, so that corner is left out.
        if (c == m) continue;
        if (clockwiseAngle(c) < sweep) out.push_back(c);
    }
    // Where the sweep's edge meets the picture's border.
    const Vec2 d{std::sin(sweep), std::cos(sweep)};
    // The nearest border along the ray wins. For a 100 x 100 picture at 25 percent the ray runs
    // right from (50, 50), t is 50, and the outline is (50, 50), (50, 100), (100, 100), (100, 50).
    // The 1e-6 limits skip borders almost parallel to the ray.
    float t = INFINITY;
    auto consider = [&](float v) {
        if (v >= 0 && v < t) t = v;
    };
    if (d.x > 1e-6f) consider((r.maxX() - m.x) / d.x);
    if (d.x < -1e-6f) consider((r.minX() - m.x) / d.x);
    if (d.y > 1e-6f) consider((r.maxY() - m.y) / d.y);
    if (d.y < -1e-6f) consider((r.minY() - m.y) / d.y);
    if (std::isfinite(t)) out.push_back(m + d * t);
    return out;
}

void RadialProgress::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    if (!_frame || displayedOpacity == 0 || _percent <= 0) return;
    const Rgb8 c = color();
    const Rgba8 col{c.r, c.g, c.b, displayedOpacity};
    const Rect pic = pictureOf(*_frame);
    if (_percent >= 100) {
        drawFrame(r, *_frame, pic, world, col);
        return;
    }
    if (!_frame->texture() || pic.size.width <= 0 || pic.size.height <= 0) return;
    SDL_Texture* tex = _frame->texture()->bind(r);
    if (!tex) return;
    Vec2 uvc[4];
    _frame->texCoords(uvc);
    auto uvOf = [&](Vec2 p) {
        float s = (p.x - pic.minX()) / pic.size.width, t = (p.y - pic.minY()) / pic.size.height;
        // Entries 1 and 3 are the neighbours of corner 0 along x and y, so the mix follows
        // whatever direction the frame has in its texture.
        return uvc[0] + (uvc[1] - uvc[0]) * s + (uvc[3] - uvc[0]) * t;
    };
    const std::vector<Vec2> poly = sweptPolygon();
    // A fan around poly[0], one triangle (a quad with its last two corners equal) per step:
    // the fan's quadrilaterals need not be convex.
    const Vec2 centre = world.apply(poly[0]), centreUv = uvOf(poly[0]);
    // An outline of n points gives n - 2 triangles; the four points of a centred quarter sweep
    // give two.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        const Vec2 a = world.apply(poly[i]), b = world.apply(poly[i + 1]);
        const Vec2 ua = uvOf(poly[i]), ub = uvOf(poly[i + 1]);
        const Vec2 corners[4] = {centre, a, b, b};
        const Vec2 uv[4] = {centreUv, ua, ub, ub};
        r.drawQuad(tex, corners, uv, col);
    }
}

}  // namespace engine

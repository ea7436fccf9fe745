// Triangle spans found with edge functions stepped by additions: each edge bounds a row's span
// by floor((w - threshold) / step), whose quotient and remainder change by fixed amounts from
// row to row, and each texture coordinate is a numerator over twice the triangle's area, kept
// as quotient and remainder along the span. Everything is exact integer arithmetic, so the
// covered pixels and the texels they take are the ones SDL computes with divisions.
#include "engine/render/SpanBlitter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using i64 = std::int64_t;
using u32 = std::uint32_t;

// Positions in half pixels and texture positions stay below these, so that every product
// below fits in 63 bits.
constexpr i64 kMaxPosition = i64{1} << 21;
constexpr i64 kMaxTexel = i64{1} << 14;

i64 floorDiv(i64 n, i64 d) {
    const i64 q = n / d;
    return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}

// floor((n + k * step) / den) for k = 0, 1, 2, ... with den > 0.
struct FloorSteps {
    i64 q = 0, r = 0, dq = 0, dr = 0, den = 1;
    void start(i64 n, i64 step, i64 d) {
        den = d;
        q = floorDiv(n, d);
        r = n - q * d;
        dq = floorDiv(step, d);
        dr = step - dq * d;
    }
    // floor(n / den) again for a numerator moved by a small amount since the last start.
    void moveTo(i64 n) {
        r = n - q * den;
        // Usually within a texel or two of the last row's start.
        for (int i = 0; i < 2 && r < 0; ++i) {
            --q;
            r += den;
        }
        for (int i = 0; i < 2 && r >= den; ++i) {
            ++q;
            r -= den;
        }
        if (r >= 0 && r < den) return;
        const i64 k = floorDiv(r, den);
        q += k;
        r -= k * den;
    }
    // Without a branch (which way the carry goes changes from step to step): stepped as if
    // it carried, the mask is all ones where it did not and gives the denominator back.
    void next() {
        const i64 b = r + dr - den, m = b >> 63;
        r = b + (den & m);
        q += dq + 1 + m;
    }
};

i64 cross(const SpanVertex& a, const SpanVertex& b, i64 x, i64 y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Whether the edge from a to b is a top or a left one, whose pixel centres belong to the
// triangle.
bool topLeft(const SpanVertex& a, const SpanVertex& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// The half-plane of one edge: inside where atRow + stepX * x >= threshold for the pixel column
// x; atRow is the edge function at column 0 of the current row and grows by stepY a row.
struct Edge {
    i64 stepX = 0, stepY = 0, atRow = 0, threshold = 0;
    FloorSteps bound;  // the first (stepX > 0) or last (stepX < 0) column inside
};

Edge makeEdge(const SpanVertex& a, const SpanVertex& b, i64 sign, bool clockwise, i64 row) {
    Edge e;
    e.stepX = -sign * (b.y - a.y) * 2;
    e.stepY = sign * (b.x - a.x) * 2;
    e.atRow = sign * cross(a, b, 1, 2 * row + 1);  // the centre of pixel (0, row)
    e.threshold = topLeft(a, b, clockwise) ? 0 : 1;
    if (e.stepX != 0) e.bound.start(e.atRow - e.threshold, e.stepY, std::abs(e.stepX));
    return e;
}

// SDL pulls the triangle's furthest texture coordinate back by one texel (a quad spanning a
// whole texture reads 0 to size - 1), unless all three coordinates are the same.
void lastTexelInside(i64 t[3]) {
    const i64 lo = std::min({t[0], t[1], t[2]}), hi = std::max({t[0], t[1], t[2]});
    if (hi == lo) return;
    for (int i = 0; i < 3; ++i)
        if (t[i] == hi) --t[i];
}

struct Tint {
    u32 r, g, b, a;
    bool color, alpha;
};

template <bool kAbgr>
inline u32 toArgb(u32 t) {
    if constexpr (kAbgr) return (t & 0xFF00FF00u) | ((t >> 16) & 0xFFu) | ((t & 0xFFu) << 16);
    return t;
}

// SDL's blend of one texel: modulate, weight by alpha, then over or add. Out of line, to
// leave the registers to the loop around it.
[[gnu::noinline]] u32 blend(u32 d, u32 t, const Tint& tint, bool additive, bool dstAlpha) {
    u32 sA = t >> 24, sR = (t >> 16) & 0xFF, sG = (t >> 8) & 0xFF, sB = t & 0xFF;
    if (tint.color) {
        sR = sR * tint.r / 255;
        sG = sG * tint.g / 255;
        sB = sB * tint.b / 255;
    }
    if (tint.alpha) sA = sA * tint.a / 255;
    if (sA < 255) {
        sR = sR * sA / 255;
        sG = sG * sA / 255;
        sB = sB * sA / 255;
    }
    u32 dA = dstAlpha ? d >> 24 : 255, dR = (d >> 16) & 0xFF, dG = (d >> 8) & 0xFF, dB = d & 0xFF;
    if (additive) {
        dR = std::min<u32>(255, sR + dR);
        dG = std::min<u32>(255, sG + dG);
        dB = std::min<u32>(255, sB + dB);
    } else {
        const u32 k = 255 - sA;
        dR = sR + k * dR / 255;
        dG = sG + k * dG / 255;
        dB = sB + k * dB / 255;
        dA = sA + k * dA / 255;
    }
    return (dstAlpha ? dA << 24 : 0) | (dR << 16) | (dG << 8) | dB;
}

struct Texels {
    const u32* pixels;
    i64 pitch;  // in texels
    i64 maxU, maxV;
};

// A triangle set up for drawing: its rows, the edges bounding each row's span, and the
// texture coordinates as numerators over the sum of its edge functions.
struct Rows {
    u32* row;  // the first row's pixels
    i64 pitch;  // bytes a row
    i64 x0, x1, y0, yFirst, yEnd;  // columns [x0, x1); rows [yFirst, yEnd), stepped from y0
    // A triangle has one or two edges on either side; a missing one bounds nothing.
    FloorSteps left[2], right[2];
    FloorSteps u, v;  // quotients are texel coordinates; only dq, dr and den stay fixed
    i64 uRow, vRow, uStepX, vStepX, uStepY, vStepY;
    Texels tex;
    Tint tint;
    bool additive, dstAlpha;
};

// The rows of a triangle, each span's texels stepped by additions. kPlain: straight alpha
// with no modulation, where opaque texels are copied; kClamp: coordinates may leave the
// texture.
template <bool kAbgr, bool kPlain, bool kClamp>
void rasterise(Rows& t) {
    const u32 keep = t.dstAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    const Texels tex = t.tex;
    const i64 udq = t.u.dq, uden = t.u.den, udrCarry = t.u.dr - t.u.den;
    const i64 vdq = t.v.dq, vden = t.v.den, vdrCarry = t.v.dr - t.v.den;
    const i64 stepCarried = (vdq + 1) * tex.pitch + udq + 1;
    FloorSteps l0 = t.left[0], l1 = t.left[1], r0 = t.right[0], r1 = t.right[1];
    u32* row = t.row;
    for (i64 y = t.y0; y < t.yEnd; ++y) {
        if (y >= t.yFirst) {
            const i64 lo = std::max({t.x0, -l0.q, -l1.q});
            const i64 hi = std::min({t.x1 - 1, r0.q, r1.q});
            if (lo <= hi) {
                t.u.moveTo(t.uRow + lo * t.uStepX);
                t.v.moveTo(t.vRow + lo * t.vStepX);
                i64 uq = t.u.q, ur = t.u.r, vq = t.v.q, vr = t.v.r;
                // Without clamping, the texel's index is stepped as well.
                i64 at = vq * tex.pitch + uq;
                u32* d = row + lo;
                for (i64 n = hi - lo + 1; n > 0; --n, ++d) {
                    if constexpr (kClamp)
                        at = std::clamp<i64>(vq, 0, tex.maxV) * tex.pitch +
                             std::clamp<i64>(uq, 0, tex.maxU);
                    const u32 texel = toArgb<kAbgr>(tex.pixels[at]);
                    const u32 a = texel >> 24;
                    if constexpr (kPlain) {
                        if (a == 255)
                            *d = texel & keep;
                        else if (a != 0)
                            *d = blend(*d, texel, t.tint, false, t.dstAlpha);
                    } else if (a != 0) {
                        *d = blend(*d, texel, t.tint, t.additive, t.dstAlpha);
                    }
                    // Carries taken by masks, not branches: which way they go changes from pixel
                    // to pixel. Each remainder is stepped as if it carried; the mask is all ones
                    // where it did not, and gives the denominator back.
                    const i64 ub = ur + udrCarry, um = ub >> 63;
                    ur = ub + (uden & um);
                    const i64 vb = vr + vdrCarry, vm = vb >> 63;
                    vr = vb + (vden & vm);
                    if constexpr (kClamp) {
                        uq += udq + 1 + um;
                        vq += vdq + 1 + vm;
                    } else {
                        at += stepCarried + um - (tex.pitch & vm);
                    }
                }
            }
        }
        l0.next();
        l1.next();
        r0.next();
        r1.next();
        t.uRow += t.uStepY;
        t.vRow += t.vStepY;
        row = reinterpret_cast<u32*>(reinterpret_cast<std::uint8_t*>(row) + t.pitch);
    }
}

template <bool kAbgr, bool kPlain>
void rasterise(Rows& t, bool clamp) {
    if (clamp)
        rasterise<kAbgr, kPlain, true>(t);
    else
        rasterise<kAbgr, kPlain, false>(t);
}

}  // namespace

bool snapVertex(Vec2 logical, Vec2 uv, float scaleX, float scaleY, int offsetX, int offsetY,
                int textureWidth, int textureHeight, SpanVertex& out) {
    // The same float products SDL truncates.
    const float px = logical.x * scaleX, py = logical.y * scaleY;
    const float tu = uv.x * float(textureWidth), tv = uv.y * float(textureHeight);
    const float maxPixel = float(kMaxPosition / 4);
    if (!(std::fabs(px) < maxPixel && std::fabs(py) < maxPixel && std::fabs(tu) < kMaxTexel &&
          std::fabs(tv) < kMaxTexel))
        return false;
    out.x = (i64(int(px)) + offsetX) * 2;
    out.y = (i64(int(py)) + offsetY) * 2;
    out.u = int(tu);
    out.v = int(tv);
    return std::abs(out.x) < kMaxPosition && std::abs(out.y) < kMaxPosition;
}

bool blitTriangle(const SpanTarget& target, const SpanSource& source, const SpanVertex& d0,
                  const SpanVertex& d1, const SpanVertex& d2, Rgba8 color, BlendMode mode) {
    for (const SpanVertex* p : {&d0, &d1, &d2})
        if (std::abs(p->x) >= kMaxPosition || std::abs(p->y) >= kMaxPosition ||
            std::abs(p->u) >= kMaxTexel || std::abs(p->v) >= kMaxTexel)
            return false;
    if (source.width <= 0 || source.height <= 0 || !source.pixels || !target.pixels) return true;

    // Rows and columns of the bounding box (in whole pixels) inside the clip.
    const i64 minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const i64 minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    const i64 x0 = std::max<i64>(minX >> 1, target.clipX);
    const i64 x1 = std::min<i64>((minX >> 1) + ((maxX - minX) >> 1), target.clipX + target.clipW);
    const i64 y0 = std::max<i64>(minY >> 1, target.clipY);
    const i64 y1 = std::min<i64>((minY >> 1) + ((maxY - minY) >> 1), target.clipY + target.clipH);
    if (x0 >= x1 || y0 >= y1) return true;

    i64 area = cross(d0, d1, d2.x, d2.y);
    if (area == 0) return true;
    const bool clockwise = area > 0;
    const i64 sign = clockwise ? 1 : -1;
    area = std::abs(area);

    // Edge i lies opposite vertex i; its function is that vertex's barycentric weight.
    Edge e[3] = {makeEdge(d1, d2, sign, clockwise, y0), makeEdge(d2, d0, sign, clockwise, y0),
                 makeEdge(d0, d1, sign, clockwise, y0)};
    i64 us[3] = {d0.u, d1.u, d2.u}, vs[3] = {d0.v, d1.v, d2.v};
    lastTexelInside(us);
    lastTexelInside(vs);
    Rows t;
    t.uRow = t.vRow = t.uStepX = t.vStepX = t.uStepY = t.vStepY = 0;
    for (int i = 0; i < 3; ++i) {
        t.uRow += e[i].atRow * us[i];
        t.vRow += e[i].atRow * vs[i];
        t.uStepX += e[i].stepX * us[i];
        t.vStepX += e[i].stepX * vs[i];
        t.uStepY += e[i].stepY * us[i];
        t.vStepY += e[i].stepY * vs[i];
    }
    t.u.start(t.uRow + x0 * t.uStepX, t.uStepX, area);
    t.v.start(t.vRow + x0 * t.vStepX, t.vStepX, area);

    t.tex = {source.pixels, source.pitch / 4, source.width - 1, source.height - 1};
    t.tint = {color.r, color.g, color.b, color.a, (color.r & color.g & color.b) != 255,
              color.a != 255};
    t.additive = mode == BlendMode::Additive;
    t.dstAlpha = target.hasAlpha;
    const bool plain = !t.additive && !t.tint.color && !t.tint.alpha;
    // Inside the triangle the coordinates are weighted means of its vertices' (every edge
    // function is at least zero), so they need clamping only when a vertex's do.
    const bool clamp = std::min({us[0], us[1], us[2]}) < 0 ||
                       std::max({us[0], us[1], us[2]}) > t.tex.maxU ||
                       std::min({vs[0], vs[1], vs[2]}) < 0 ||
                       std::max({vs[0], vs[1], vs[2]}) > t.tex.maxV;

    // Edges bound each row's span from the left or the right; one along a row bounds the rows.
    int nLeft = 0, nRight = 0;
    for (FloorSteps* none : {&t.left[1], &t.right[1]}) {
        none->q = kMaxPosition;  // -q for a left bound
        none->dq = none->dr = 0;
    }
    t.x0 = x0;
    t.x1 = x1;
    t.y0 = t.yFirst = y0;
    t.yEnd = y1;
    for (Edge& edge : e) {
        if (edge.stepX > 0) {
            if (nLeft == 2) return true;  // three edges on one side: no area
            t.left[nLeft++] = edge.bound;
        } else if (edge.stepX < 0) {
            if (nRight == 2) return true;
            t.right[nRight++] = edge.bound;
        } else if (edge.stepY > 0) {  // atRow + k * stepY >= threshold from some row on
            t.yFirst = std::max(t.yFirst, y0 - floorDiv(edge.atRow - edge.threshold, edge.stepY));
        } else if (edge.stepY < 0) {  // ... up to some row
            t.yEnd = std::min(t.yEnd, y0 + floorDiv(edge.atRow - edge.threshold, -edge.stepY) + 1);
        } else if (edge.atRow < edge.threshold) {
            return true;
        }
    }
    t.pitch = target.pitch;
    t.row = reinterpret_cast<u32*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                   y0 * i64(target.pitch));
    if (plain)
        source.abgr ? rasterise<true, true>(t, clamp) : rasterise<false, true>(t, clamp);
    else
        source.abgr ? rasterise<true, false>(t, clamp) : rasterise<false, false>(t, clamp);
    return true;
}

}  // namespace engine

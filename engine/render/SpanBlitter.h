// Textured triangles drawn straight into a 32-bit surface, a row span at a time, giving the
// picture SDL's software renderer gives for them with SDL_RenderGeometry, at a fraction of its
// cost (it tests every pixel of a triangle's bounding box and divides twice a pixel).
//
// Contract:
// - Vertices are snapped the way SDL's software renderer snaps them: positions scaled to
//   pixels and truncated to whole pixels, then held in half pixels; texture coordinates
//   truncated to whole texels (snapVertex), and in each triangle the largest of them pulled
//   back by one texel (so that 0..1 reads the first texel to the last). A pixel is covered
//   when its centre is inside the triangle, edges shared by two triangles belong to exactly
//   one of them (top-left rule), and each covered pixel takes the nearest texel of the
//   linearly interpolated coordinate, as SDL's triangle path does whatever scale mode the
//   texture has.
// - Texels are read from the texture's own pixels (ARGB8888 or ABGR8888, straight alpha); a
//   coordinate outside the texture (texture coordinates outside 0..1) reads its border texel.
// - The target is ARGB8888 or XRGB8888 (SDL's RGB888). Blending is SDL's arithmetic: the
//   colour modulates the texel, then straight alpha ("over") or additive; opaque texels with
//   no modulation are copied, fully transparent ones skipped.
// - Only pixels inside the clip rectangle (which must lie inside the surface) are written.
// - Coordinates too large for exact integer arithmetic make snapVertex return false, so the
//   caller can hand the triangle to SDL instead; blitTriangle takes every vertex snapVertex
//   gave (and draws nothing, returning false, for one out of that range).
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

struct SpanTarget {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // bytes a row
    int width = 0, height = 0;
    bool hasAlpha = true;  // false for XRGB8888, whose unused byte is written as zero
    // Pixels written: x in [clipX, clipX + clipW), y likewise.
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct SpanSource {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;  // bytes a row
    int width = 0, height = 0;
    bool abgr = false;  // ABGR8888 rather than ARGB8888
};

// A snapped vertex: position in half pixels of the target, texture position in texels.
struct SpanVertex {
    std::int64_t x = 0, y = 0;
    std::int64_t u = 0, v = 0;
};

// Snaps a vertex given in the renderer's logical coordinates (y down) with texture coordinates
// 0..1: scaled by (scaleX, scaleY), then moved by the viewport's pixel offset. False when the
// position is too far out to be drawn exactly.
bool snapVertex(Vec2 logical, Vec2 uv, float scaleX, float scaleY, int offsetX, int offsetY,
                int textureWidth, int textureHeight, SpanVertex& out);

bool blitTriangle(const SpanTarget& target, const SpanSource& source, const SpanVertex& a,
                  const SpanVertex& b, const SpanVertex& c, Rgba8 color, BlendMode mode);

}  // namespace engine

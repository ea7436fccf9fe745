// Drawing back end: batches textured quads in design space (y up, height 640) onto an SDL
// renderer, or draws nothing when headless without a target.
//
// Contract for nodes: a node's draw hook calls the renderer with world-space corners; the
// renderer batches consecutive quads of one texture into one geometry call. Clip rectangles
// nest (push/pop) and are given in world space.
#pragma once

#include "engine/core/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderer {
public:
    // The renderer the running application draws with; nullptr when nothing draws.
    static Renderer* current();
    static void setCurrent(Renderer* r);

    virtual ~Renderer() = default;
    virtual void beginFrame(Color4B clear) = 0;
    virtual void endFrame() = 0;
    // One textured quad: corners bottom-left, bottom-right, top-right, top-left in world
    // space; uv the matching texture coordinates (0..1, v down as images are stored).
    virtual void drawQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4],
                          Color4B color) = 0;
    // Untextured quad (colour layers, shapes).
    virtual void fillQuad(const Vec2 corners[4], Color4B color) = 0;
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
};

}  // namespace engine

// Drawing back end: batches textured quads in design space (y up, height 640) onto an SDL
// renderer, or draws nothing when headless without a target.
//
// Contract for nodes: a node's draw hook calls the renderer with world-space corners; the
// renderer batches consecutive quads of one texture and blend mode into one geometry call.
// Clip rectangles nest (push/pop; each is cut down to the one around it) and are given in
// world space. Draw calls are only valid between beginFrame and endFrame.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// How a quad's colour meets what is already drawn: straight alpha, or added light (glows).
enum class BlendMode { Alpha, Additive };

// What the last finished frame cost: geometry calls handed to SDL and quads drawn.
struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
};

class Renderer {
public:
    // The renderer the running application draws with; nullptr when nothing draws.
    static Renderer* current();
    static void setCurrent(Renderer* r);

    virtual ~Renderer() = default;
    virtual void beginFrame(Rgba8 clear) = 0;
    virtual void endFrame() = 0;
    // One textured quad: corners bottom-left, bottom-right, top-right, top-left in world
    // space; uv the matching texture coordinates (0..1, v down as images are stored). It is
    // drawn as two triangles split along one of its diagonals, so it should be convex.
    virtual void drawQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4],
                          Rgba8 color) = 0;
    // Untextured quad (colour layers, shapes). A triangle is a quad whose last two corners
    // coincide.
    virtual void fillQuad(const Vec2 corners[4], Rgba8 color) = 0;
    // Blend mode of the quads that follow; Alpha at the start of every frame. A node that
    // changes it restores it after drawing.
    virtual void setBlendMode(BlendMode mode) { _blend = mode; }
    // On SDL's software renderer, turned textured quads are drawn by our span blitter (the
    // same picture but at their edges, many times faster); off hands them to SDL, to compare.
    virtual void setSpanBlitting(bool /*on*/) {}
    BlendMode blendMode() const { return _blend; }
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    // Design-space size of the drawing area (width follows the aspect ratio, height 640).
    virtual Size designSize() const = 0;
    // Called when the window's pixel size changes.
    virtual void resize(int pixelWidth, int pixelHeight) = 0;
    // Writes the last finished frame as a PNG; false (with a log line) when it cannot. On a
    // window the picture is taken at the end of the next frame, before it is shown.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // Whether the last screenshot asked for was written; on a window, false until the end of
    // the frame that writes it.
    virtual bool screenshotWritten() const { return false; }
    virtual RenderStats lastFrameStats() const { return {}; }
    // Whether presenting a frame returns at once whatever the display's refresh (a software
    // renderer copying to its window), so the loop must pace itself.
    virtual bool presentsWithoutWaiting() const { return false; }
    // The SDL renderer behind it, for texture creation; nullptr when there is none.
    virtual SDL_Renderer* sdlRenderer() const = 0;

protected:
    BlendMode _blend = BlendMode::Alpha;
};

// A renderer on a window (hardware where available, software otherwise), or on an offscreen
// software target of the given pixel size when window is nullptr (no video driver needed).
// Where the only OpenGL is a software rasteriser, a window gets SDL's software renderer,
// which draws this game's frames for a fraction of the processor time (bench_window), unless
// SDL_RENDER_DRIVER names a renderer.
// nullptr (and a log line) on failure. Destroying it drops the SDL textures made for it;
// textures upload themselves again to the next renderer that draws them.
std::unique_ptr<Renderer> createRenderer(SDL_Window* window, int pixelWidth, int pixelHeight);
// Whether `r` is SDL's software renderer: the one whose turned quads the span blitter draws,
// from the pixels its textures keep.
bool isSoftwareRenderer(SDL_Renderer* r);

}  // namespace engine

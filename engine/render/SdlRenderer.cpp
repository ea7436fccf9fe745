// The SDL_Renderer back end: a window's renderer (hardware, else software) or an offscreen
// software renderer on a surface. Quads are gathered while they share a texture and blend
// mode, and handed over in one SDL_RenderGeometry call. On SDL's software renderer, textured
// quads it would rasterise as triangles (turned ones) are drawn by the span blitter straight
// into its target instead, after what was queued before them.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpanBlitter.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr float kDesignHeight = 640;

// The name of the OpenGL implementation behind `r` when it is a software rasteriser (Mesa's
// llvmpipe, softpipe or swrast, Windows' generic one); empty otherwise. Such a renderer still
// calls itself accelerated.
std::string softwareOpenGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl")
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // The renderer's context is the current one right after it is made.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return {};
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* soft :
         {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "GDI Generic"})
        if (text.find(soft) != std::string::npos) return text;
    return {};
}

// A renderer for the window: accelerated with vsync where there is a graphics processor.
SDL_Renderer* windowRenderer(SDL_Window* window) {
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (r && !(asked && *asked)) {
        if (std::string gl = softwareOpenGl(r); !gl.empty()) {
            // The processor rasterises either way; SDL's own software renderer does it with
            // far less work a frame. Its window copy must not go through that same OpenGL.
            SDL_DestroyRenderer(r);
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
            log("[Renderer]: OpenGL is a software rasteriser, drawing in software instead", gl);
            if (!r)
                r = SDL_CreateRenderer(window, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

SDL_BlendMode sdlBlend(BlendMode m) {
    return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* r, SDL_Surface* target, SDL_Window* window, int w, int h)
        : _r(r), _target(target), _window(window) {
        _software = isSoftwareRenderer(_r);
        resize(w, h);
        _white = SDL_CreateTexture(_r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (_white) {
            const Uint32 px = 0xFFFFFFFF;
            SDL_UpdateTexture(_white, nullptr, &px, 4);
        }
    }

    ~SdlRenderer() override {
        if (Renderer::current() == this) Renderer::setCurrent(nullptr);
        Texture::releaseDeviceTextures(_r);
        if (_white) SDL_DestroyTexture(_white);
        SDL_DestroyRenderer(_r);
        if (_target) SDL_FreeSurface(_target);
    }

    void beginFrame(Rgba8 clear) override {
        _stats = {};
        _verts.clear();
        _indices.clear();
        _clips.clear();
        _clipEmpty = false;
        _blend = BlendMode::Alpha;
        SDL_RenderSetClipRect(_r, nullptr);
        SDL_SetRenderDrawColor(_r, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(_r);
    }

    void endFrame() override {
        flush();
        _last = _stats;
        if (!_pendingShot.empty()) {
            _shotWritten = writePng(_pendingShot);
            _pendingShot.clear();
        }
        if (_window) SDL_RenderPresent(_r);
    }

    void drawQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4],
                  Rgba8 color) override {
        if (!texture) return;  // an empty picture draws nothing
        addQuad(texture, corners, uv, color);
    }

    void fillQuad(const Vec2 corners[4], Rgba8 color) override {
        // Whole-texture coordinates, for when the fill is drawn with the white texture.
        static const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        addQuad(nullptr, corners, uv, color);
    }

    void setBlendMode(BlendMode mode) override { _blend = mode; }
    void setSpanBlitting(bool on) override { _spanBlitting = on; }

    void pushClip(const Rect& worldRect) override {
        flush();
        // World y grows up, SDL's down; snap outwards so edges are not lost to rounding.
        float x0 = std::floor(worldRect.minX()), x1 = std::ceil(worldRect.maxX());
        float y0 = std::floor(kDesignHeight - worldRect.maxY());
        float y1 = std::ceil(kDesignHeight - worldRect.minY());
        SDL_Rect r{int(x0), int(y0), std::max(0, int(x1 - x0)), std::max(0, int(y1 - y0))};
        if (!_clips.empty()) {
            SDL_Rect out{0, 0, 0, 0};
            if (!SDL_IntersectRect(&_clips.back(), &r, &out)) out = {0, 0, 0, 0};
            r = out;
        }
        _clips.push_back(r);
        applyClip();
    }

    void popClip() override {
        if (_clips.empty()) return;
        flush();
        _clips.pop_back();
        applyClip();
    }

    Size designSize() const override { return _design; }

    void resize(int pixelWidth, int pixelHeight) override {
        if (pixelWidth <= 0 || pixelHeight <= 0) return;
        int logicalW = std::max(1, int(std::lround(kDesignHeight * pixelWidth / pixelHeight)));
        _design = Size(float(logicalW), kDesignHeight);
        SDL_RenderSetLogicalSize(_r, logicalW, int(kDesignHeight));
    }

    bool saveScreenshot(const std::string& path) override {
        if (_window) {
            _pendingShot = path;
            _shotWritten = false;
            return true;
        }
        _shotWritten = writePng(path);
        return _shotWritten;
    }

    bool screenshotWritten() const override { return _shotWritten; }

    RenderStats lastFrameStats() const override { return _last; }
    bool presentsWithoutWaiting() const override { return _window && _software; }
    SDL_Renderer* sdlRenderer() const override { return _r; }

private:
    void addQuad(SDL_Texture* texture, const Vec2 c[4], const Vec2 uv[4], Rgba8 color) {
        if (_clipEmpty || color.a == 0) return;
        if (texture && blitBySpans(texture, c, uv, color)) {
            ++_stats.quads;
            return;
        }
        if (!_verts.empty() && (texture != _batchTexture || _blend != _batchBlend)) flush();
        _batchTexture = texture;
        _batchBlend = _blend;
        int base = int(_verts.size());
        SDL_Color col{color.r, color.g, color.b, color.a};
        for (int i = 0; i < 4; ++i) {
            SDL_Vertex v;
            v.position = {c[i].x, kDesignHeight - c[i].y};
            v.color = col;
            v.tex_coord = {uv[i].x, uv[i].y};
            _verts.push_back(v);
        }
        const int* idx = quadIndices(c, uv);
        for (int i = 0; i < 6; ++i) _indices.push_back(base + idx[i]);
        ++_stats.quads;
    }

    // The two triangles of a quad, as corner indices.
    static const int* quadIndices(const Vec2 c[4], const Vec2 uv[4]) {
        // SDL's software renderer blits two triangles that share an upright quad's top-left to
        // bottom-right diagonal as a rectangle, many times faster than rasterising them, but it
        // then reads the texture unturned. So quads whose texture runs with the screen's axes
        // share that diagonal, and quads turned against them (frames stored turned) the other.
        const Vec2 s1{c[1].x, kDesignHeight - c[1].y}, s3{c[3].x, kDesignHeight - c[3].y};
        const bool oneThreeDown = (s3.x - s1.x > 0) == (s3.y - s1.y > 0);
        const bool useOneThree = uprightTexture(c, uv) ? oneThreeDown : !oneThreeDown;
        static const int kOneThree[6] = {0, 1, 3, 1, 2, 3};
        static const int kZeroTwo[6] = {0, 1, 2, 0, 2, 3};
        return useOneThree ? kOneThree : kZeroTwo;
    }

    // Whether SDL's software renderer would draw the quad as a rectangle: its sides run
    // exactly with the screen's axes, and so does its texture.
    static bool drawnAsRectangle(const Vec2 c[4], const Vec2 uv[4]) {
        const bool axes = (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y &&
                           c[3].x == c[0].x) ||
                          (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x &&
                           c[3].y == c[0].y);
        return axes && uprightTexture(c, uv);
    }

    // Draws a quad that SDL's software renderer would rasterise as two triangles with the span
    // blitter, giving the same pixels far faster. False when it is SDL's to draw: another
    // renderer, an upright quad, a texture without kept pixels, or a target or coordinates
    // the blitter does not take.
    bool blitBySpans(SDL_Texture* texture, const Vec2 c[4], const Vec2 uv[4], Rgba8 color) {
        if (!_software || !_spanBlitting || drawnAsRectangle(c, uv)) return false;
        auto* pixels = static_cast<SDL_Surface*>(SDL_GetTextureUserData(texture));
        SDL_Surface* target = _window ? SDL_GetWindowSurface(_window) : _target;
        if (!pixels || !target) return false;
        const Uint32 format = target->format->format;
        if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;

        float sx = 1, sy = 1;
        SDL_RenderGetScale(_r, &sx, &sy);
        const SDL_Rect vp = pixelViewport(sx, sy);
        const int offX = vp.x, offY = vp.y;
        SpanVertex v[4];
        for (int i = 0; i < 4; ++i)
            if (!snapVertex({c[i].x, kDesignHeight - c[i].y}, uv[i], sx, sy, offX, offY,
                            pixels->w, pixels->h, v[i]))
                return false;

        // What was queued before this quad lands first.
        flush();
        SDL_RenderFlush(_r);
        SpanTarget t;
        t.width = target->w;
        t.height = target->h;
        t.pitch = target->pitch;
        t.hasAlpha = format == SDL_PIXELFORMAT_ARGB8888;
        SDL_Rect clip = vp;
        if (!_clips.empty()) {
            // As SDL turns a clip into pixels: inside the viewport, its corner floored (a clip
            // that starts off screen starts left of or above it), its size truncated.
            const SDL_Rect& r = _clips.back();
            const SDL_Rect px{offX + int(std::floor(double(r.x) * sx)),
                              offY + int(std::floor(double(r.y) * sy)), int(double(r.w) * sx),
                              int(double(r.h) * sy)};
            if (!SDL_IntersectRect(&clip, &px, &clip)) return true;
        }
        const SDL_Rect whole{0, 0, target->w, target->h};
        if (!SDL_IntersectRect(&clip, &whole, &clip)) return true;
        t.clipX = clip.x;
        t.clipY = clip.y;
        t.clipW = clip.w;
        t.clipH = clip.h;
        SpanSource s;
        s.width = pixels->w;
        s.height = pixels->h;
        s.pitch = pixels->pitch;
        s.abgr = pixels->format->format == SDL_PIXELFORMAT_ABGR8888;

        const bool lockTarget = SDL_MUSTLOCK(target), lockSource = SDL_MUSTLOCK(pixels);
        if (lockTarget && SDL_LockSurface(target) != 0) return false;
        if (lockSource && SDL_LockSurface(pixels) != 0) {
            if (lockTarget) SDL_UnlockSurface(target);
            return false;
        }
        t.pixels = static_cast<std::uint32_t*>(target->pixels);
        s.pixels = static_cast<const std::uint32_t*>(pixels->pixels);
        const int* idx = quadIndices(c, uv);
        for (int k = 0; k < 6; k += 3)
            blitTriangle(t, s, v[idx[k]], v[idx[k + 1]], v[idx[k + 2]], color, _blend);
        if (lockSource) SDL_UnlockSurface(pixels);
        if (lockTarget) SDL_UnlockSurface(target);
        return true;
    }

    // Whether, along the quad's screen-upright edges, u changes only across and v only down.
    static bool uprightTexture(const Vec2 c[4], const Vec2 uv[4]) {
        auto edgeOk = [&](int i, int j) {
            const float dx = c[j].x - c[i].x, dy = c[j].y - c[i].y;
            const float du = uv[j].x - uv[i].x, dv = uv[j].y - uv[i].y;
            if (std::fabs(dx) < 1e-4f) return std::fabs(du) < 1e-7f;
            if (std::fabs(dy) < 1e-4f) return std::fabs(dv) < 1e-7f;
            return true;
        };
        return edgeOk(0, 1) && edgeOk(0, 3);
    }

    // The pixels SDL draws the logical area into: all of the output, but for a sliver left
    // when the aspect ratios differ (SDL's letterbox arithmetic).
    SDL_Rect pixelViewport(float sx, float sy) const {
        int w = 0, h = 0, lw = 0, lh = 0;
        SDL_GetRendererOutputSize(_r, &w, &h);
        SDL_RenderGetLogicalSize(_r, &lw, &lh);
        SDL_Rect vp{0, 0, w, h};
        if (lw <= 0 || lh <= 0) return vp;
        const float want = float(lw) / float(lh), real = float(w) / float(h);
        if (std::fabs(want - real) < 0.0001f) return vp;
        if (want > real) {
            vp.h = int(std::floor(float(lh) * sy));
            vp.y = (h - vp.h) / 2;
        } else {
            vp.w = int(std::floor(float(lw) * sx));
            vp.x = (w - vp.w) / 2;
        }
        return vp;
    }

    void flush() {
        if (_verts.empty()) return;
        // Additive fills go through a white texture: SDL's software renderer draws upright
        // untextured quads as rectangles with plain alpha blending whatever mode is set.
        SDL_Texture* tex = _batchTexture;
        if (!tex && _batchBlend == BlendMode::Additive) tex = _white;
        if (tex)
            SDL_SetTextureBlendMode(tex, sdlBlend(_batchBlend));
        else
            SDL_SetRenderDrawBlendMode(_r, sdlBlend(_batchBlend));
        SDL_RenderGeometry(_r, tex, _verts.data(), int(_verts.size()), _indices.data(),
                           int(_indices.size()));
        ++_stats.drawCalls;
        _verts.clear();
        _indices.clear();
    }

    void applyClip() {
        if (_clips.empty()) {
            _clipEmpty = false;
            SDL_RenderSetClipRect(_r, nullptr);
            return;
        }
        const SDL_Rect& r = _clips.back();
        _clipEmpty = r.w <= 0 || r.h <= 0;
        if (!_clipEmpty) SDL_RenderSetClipRect(_r, &r);
    }

    bool writePng(const std::string& path) {
        // Read the whole output in pixels: drop the logical scaling for the read.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_r, &w, &h);
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(_r, &lw, &lh);
        SDL_RenderSetLogicalSize(_r, 0, 0);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        bool ok = shot && SDL_RenderReadPixels(_r, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels,
                                               shot->pitch) == 0;
        SDL_RenderSetLogicalSize(_r, lw, lh);
        if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
        if (!ok) log("[Renderer]: cannot save screenshot", path, SDL_GetError());
        if (shot) SDL_FreeSurface(shot);
        return ok;
    }

    SDL_Renderer* _r;
    SDL_Surface* _target;
    SDL_Window* _window;
    Size _design;
    std::vector<SDL_Vertex> _verts;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    SDL_Texture* _white = nullptr;
    BlendMode _batchBlend = BlendMode::Alpha;
    std::vector<SDL_Rect> _clips;
    bool _clipEmpty = false;
    RenderStats _stats, _last;
    bool _software = false;
    bool _spanBlitting = true;
    std::string _pendingShot;
    bool _shotWritten = false;
};

}  // namespace

bool isSoftwareRenderer(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

std::unique_ptr<Renderer> createRenderer(SDL_Window* window, int pixelWidth, int pixelHeight) {
    SDL_Renderer* r = nullptr;
    SDL_Surface* target = nullptr;
    if (window) {
        r = windowRenderer(window);
        if (r) SDL_GetRendererOutputSize(r, &pixelWidth, &pixelHeight);
    } else {
        if (pixelWidth <= 0 || pixelHeight <= 0) {
            log("[Renderer]: bad offscreen size", pixelWidth, pixelHeight);
            return nullptr;
        }
        target = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
        if (target) r = SDL_CreateSoftwareRenderer(target);
    }
    if (!r) {
        log("[Renderer]: cannot create renderer", SDL_GetError());
        if (target) SDL_FreeSurface(target);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) log("[Renderer]: drawing with", info.name);
    return std::make_unique<SdlRenderer>(r, target, window, pixelWidth, pixelHeight);
}

}  // namespace engine

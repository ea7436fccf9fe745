// Turned sprites on the software renderer drawn by the span blitter against the same scene
// drawn by SDL's triangle rasteriser: the same picture but at the sprites' edges, in the same
// order with what SDL draws around them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/SpanBlitter.h"
#include "render_test_util.h"

using namespace engine;

namespace {

struct Quad {
    Vec2 corners[4];
    Vec2 uv[4];
    Rgba8 color;
    BlendMode blend;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<Rgba8> px;
    RenderStats stats;
    Rgba8 at(int x, int y) const { return px[size_t(y) * w + x]; }
};

// Sprites turned by many angles, scaled, flipped, tinted, faded, added, half off screen,
// overlapping, a rectangle of SDL's drawn between them and a clip around some of them.
std::vector<Quad> scene() {
    std::vector<Quad> quads;
    uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < 160; ++i) {
        Quad q;
        float cx = float(next() % 1000) - 20, cy = float(next() % 680) - 20;
        if (i == 41) cx = 350, cy = 275;
        const float angle = float(next() % 3600) / 10.0f * 3.14159265f / 180.0f;
        // One large sprite over the whole clip, to show its sides.
        const float scale = i == 41 ? 12 : 0.5f + float(next() % 30) / 10.0f;
        const float hw = 20 * scale * (i % 7 == 0 ? -1 : 1), hh = 12 * scale;
        const float c = std::cos(angle), s = std::sin(angle);
        const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        for (int k = 0; k < 4; ++k)
            q.corners[k] = {cx + local[k].x * c - local[k].y * s,
                            cy + local[k].x * s + local[k].y * c};
        // The whole texture, or a part of it as a sheet's frame.
        const float u0 = i % 3 ? 0 : 8 / 40.0f, u1 = i % 3 ? 1 : 32 / 40.0f;
        const float v0 = 0, v1 = i % 3 ? 1 : 16 / 24.0f;
        const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        std::copy(uv, uv + 4, q.uv);
        q.color = i % 4 == 1   ? Rgba8{255, 160, 80, 255}
                  : i % 4 == 2 ? Rgba8{255, 255, 255, Uint8(40 + next() % 200)}
                               : Rgba8{};
        q.blend = i % 5 == 4 ? BlendMode::Additive : BlendMode::Alpha;
        quads.push_back(q);
    }
    return quads;
}

class SpanBlitterTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Every texel its own colour, with opaque, half and fully transparent blocks.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const int block = (x / 8 + y / 8) % 4;
                const Uint8 a = block == 3 ? 0 : block == 2 ? 128 : 255;
                auto* p = static_cast<Uint32*>(s->pixels) + y * s->pitch / 4 + x;
                *p = SDL_MapRGBA(s->format, Uint8(x * 6), Uint8(y * 10), Uint8((x ^ y) * 8), a);
            }
        root.put("image/cells.png", "");
        ASSERT_EQ(IMG_SavePNG(s, root.file("image/cells.png").c_str()), 0);
        SDL_FreeSurface(s);
    }

    Picture draw(int w, int h, bool spans) {
        auto r = createRenderer(nullptr, w, h);
        EXPECT_TRUE(r);
        if (!r) return {};
        return draw(*r, spans, false);
    }

    // On a window the screenshot is taken at the end of the frame it is asked in.
    Picture draw(Renderer& renderer, bool spans, bool window) {
        Renderer* r = &renderer;
        r->setSpanBlitting(spans);
        // The file as decoded (ABGR), and the same pixels as ARGB, as text is made.
        RefPtr<Texture> file = TextureStore::instance().load("res/image/cells.png");
        SDL_Surface* decoded = IMG_Load(root.file("image/cells.png").c_str());
        RefPtr<Texture> argb = Texture::fromSurface(
            "cells-argb", SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(decoded);
        SDL_Texture* textures[2] = {file->bind(*r), argb->bind(*r)};
        r->beginFrame({20, 30, 40, 255});
        const std::vector<Quad> quads = scene();
        for (size_t i = 0; i < quads.size(); ++i) {
            const Quad& q = quads[i];
            if (i == 40) r->pushClip(Rect(200, 150, 300, 250));
            if (i == 80) r->popClip();
            if (i % 20 == 10) {
                // An upright fill of SDL's own between turned sprites, over some of them.
                const Vec2 c[4] = {{float(i) * 5, 100}, {float(i) * 5 + 60, 100},
                                   {float(i) * 5 + 60, 400}, {float(i) * 5, 400}};
                r->fillQuad(c, {0, 200, 0, 160});
            }
            r->setBlendMode(q.blend);
            r->drawQuad(textures[i % 2], q.corners, q.uv, q.color);
            r->setBlendMode(BlendMode::Alpha);
        }
        const std::string png = root.file(spans ? "spans.png" : "sdl.png");
        if (window) {
            EXPECT_TRUE(r->saveScreenshot(png));
        }
        r->endFrame();
        const RenderStats stats = r->lastFrameStats();
        if (!window) {
            EXPECT_TRUE(r->saveScreenshot(png));
        }
        Picture p;
        p.stats = stats;
        SDL_Surface* loaded = IMG_Load(png.c_str());
        SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0)
                                : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (!s) return p;
        p.w = s->w;
        p.h = s->h;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Uint8* b = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p.px.push_back({b[0], b[1], b[2], b[3]});
            }
        SDL_FreeSurface(s);
        return p;
    }
};

// Pixels whose centre lies within `margin` pixels of a quad's edge.
std::vector<bool> nearEdges(int w, int h, float margin) {
    std::vector<bool> near(size_t(w) * h, false);
    const float k = float(h) / 640.0f;
    auto mark = [&](Vec2 a, Vec2 b) {
        a = {a.x * k, (640 - a.y) * k};
        b = {b.x * k, (640 - b.y) * k};
        const int x0 = std::max(0, int(std::min(a.x, b.x) - margin - 1));
        const int x1 = std::min(w - 1, int(std::max(a.x, b.x) + margin + 1));
        const int y0 = std::max(0, int(std::min(a.y, b.y) - margin - 1));
        const int y1 = std::min(h - 1, int(std::max(a.y, b.y) + margin + 1));
        const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                float t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
                t = std::clamp(t, 0.0f, 1.0f);
                const float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
                if (ex * ex + ey * ey <= margin * margin) near[size_t(y) * w + x] = true;
            }
    };
    for (const Quad& q : scene())
        for (int i = 0; i < 4; ++i) mark(q.corners[i], q.corners[(i + 1) % 4]);
    return near;
}

// The two pictures of the scene, the same but at the sprites' edges.
void expectSameButAtEdges(const Picture& sdl, const Picture& ours, int w, int h) {
    ASSERT_EQ(sdl.px.size(), size_t(w) * h);
    ASSERT_EQ(ours.px.size(), sdl.px.size());
    // Only the fills went to SDL.
    EXPECT_EQ(ours.stats.drawCalls, 8);
    EXPECT_EQ(ours.stats.quads, sdl.stats.quads);
    const std::vector<bool> edge = nearEdges(w, h, 1.5f);
    int inside = 0, insideDiffer = 0, edgeDiffer = 0, edgePixels = 0, worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba8 a = sdl.at(x, y), b = ours.at(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                    std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (edge[size_t(y) * w + x]) {
                ++edgePixels;
                edgeDiffer += d > 0;
            } else {
                ++inside;
                insideDiffer += d > 0;
                worst = std::max(worst, d);
            }
        }
    EXPECT_LE(worst, 2) << w << "x" << h;
    EXPECT_LE(insideDiffer, inside / 1000) << w << "x" << h << " of " << inside;
    EXPECT_LE(edgeDiffer, edgePixels / 100) << w << "x" << h << " of " << edgePixels;
}

TEST_F(SpanBlitterTest, TurnedSpritesMatchSdlButAtTheirEdges) {
    // Design size, and scaled screens whose vertices snap to other pixels (one a sliver
    // taller, one a sliver wider than the design area).
    for (auto [w, h] : {std::pair{960, 640}, std::pair{1920, 1080}, std::pair{1366, 768}})
        expectSameButAtEdges(draw(w, h, false), draw(w, h, true), w, h);
}

// A clip reaching past the screen's left or top edge, at a scale that puts its corner between
// pixels: the blitter stops at the same column and row as SDL's own drawing, not one beyond.
TEST_F(SpanBlitterTest, ClipsPastTheScreensEdgeEndWhereSdlsDo) {
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    RefPtr<Texture> texture = Texture::fromSurface("white", white);
    // A turned quad far larger than the screen, so that only the clip bounds what it covers.
    Vec2 corners[4];
    const Vec2 local[4] = {{-3000, -3000}, {3000, -3000}, {3000, 3000}, {-3000, 3000}};
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    for (int k = 0; k < 4; ++k)
        corners[k] = {480 + local[k].x * c - local[k].y * s, 320 + local[k].x * s + local[k].y * c};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    auto covered = [&](int w, int h, Rect clip, bool spans) {
        auto r = createRenderer(nullptr, w, h);
        EXPECT_TRUE(r);
        if (!r) return std::vector<bool>();
        r->setSpanBlitting(spans);
        SDL_Texture* t = texture->bind(*r);
        r->beginFrame({0, 0, 0, 255});
        r->pushClip(clip);
        r->drawQuad(t, corners, uv, {255, 255, 255, 255});
        r->popClip();
        r->endFrame();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderSetLogicalSize(r->sdlRenderer(), 0, 0);
        EXPECT_EQ(SDL_RenderReadPixels(r->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       shot->pixels, shot->pitch),
                  0);
        std::vector<bool> lit(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                lit[size_t(y) * w + x] =
                    (static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xFF) != 0;
        SDL_FreeSurface(shot);
        return lit;
    };
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1366, 768}})
        for (Rect clip :
             {Rect(-37, 100, 301, 251), Rect(100, 500, 301, 251), Rect(-37, 500, 301, 251)}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " clip at " +
                         std::to_string(clip.minX()) + ", " + std::to_string(clip.minY()));
            const std::vector<bool> sdl = covered(w, h, clip, false),
                                    ours = covered(w, h, clip, true);
            ASSERT_EQ(ours.size(), sdl.size());
            int differ = 0;
            for (size_t i = 0; i < sdl.size(); ++i) differ += sdl[i] != ours[i];
            EXPECT_EQ(differ, 0);
        }
}

// A window's software renderer draws into the window's surface, of another pixel format.
TEST_F(SpanBlitterTest, OnAWindowsSoftwareRendererToo) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver";
    SDL_Window* window = SDL_CreateWindow("spans", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 960, 640, SDL_WINDOW_HIDDEN);
    std::unique_ptr<Renderer> r = window ? createRenderer(window, 960, 640) : nullptr;
    SDL_RendererInfo info{};
    if (r && SDL_GetRendererInfo(r->sdlRenderer(), &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE)) {
        const Picture sdl = draw(*r, false, true), ours = draw(*r, true, true);
        expectSameButAtEdges(sdl, ours, 960, 640);
    } else {
        std::printf("no software renderer on a window here\n");
    }
    r.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

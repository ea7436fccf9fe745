// A renderer that draws nothing and records what it was asked to draw, for tests and
// benchmarks that check drawing order, colours and clips.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::test {

class RecordingRenderer : public Renderer {
public:
    struct Quad {
        bool textured = false;
        Vec2 corners[4];
        Rgba8 color;
    };

    void beginFrame(Rgba8) override { quads.clear(); }
    void endFrame() override { ++frames; }
    void drawQuad(SDL_Texture*, const Vec2 c[4], const Vec2*, Rgba8 color) override {
        quads.push_back({true, {c[0], c[1], c[2], c[3]}, color});
    }
    void fillQuad(const Vec2 c[4], Rgba8 color) override {
        quads.push_back({false, {c[0], c[1], c[2], c[3]}, color});
    }
    void pushClip(const Rect& r) override { clips.push_back(r); }
    void popClip() override { ++clipPops; }
    Size designSize() const override { return {960, 640}; }
    void resize(int, int) override {}
    bool saveScreenshot(const std::string&) override { return false; }
    SDL_Renderer* sdlRenderer() const override { return nullptr; }

    std::vector<Quad> quads;
    std::vector<Rect> clips;
    int clipPops = 0;
    int frames = 0;
};

}  // namespace engine::test

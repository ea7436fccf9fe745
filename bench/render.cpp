// Drawing cost: 5,000 sprites from one sheet per frame, with the offscreen software renderer
// and, where a video driver gives one, a hardware renderer. Reports draw calls per frame and,
// as a ratio, the batched frame against a baseline in the same process: the same sprites
// drawn one geometry call each. Target: one call per texture run, under 4 ms per frame for
// 5,000 upright sprites on the software path. Sprites turned by any angle are drawn there by
// the span blitter; their benchmark measures the upright frame and SDL's own triangles in the
// same process and reports both ratios. Target: turned within 3 times upright.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

constexpr int kSprites = 5000;
constexpr int kFrames = 8;  // frames in the sheet: bullets of 12 x 24 pixels

// A sheet written once into a temporary resource root.
class BenchSheet {
public:
    BenchSheet() {
        std::filesystem::create_directories(_dir.file("image"));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 32, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        std::string frames;
        for (int i = 0; i < kFrames; ++i) {
            SDL_Rect r{i * 16 + 2, 4, 12, 24};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 255, uint8_t(30 * i), 40, 255));
            frames += "<key>b" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" +
                      std::to_string(r.x) + ",4},{12,24}}</string></dict>";
        }
        IMG_SavePNG(s, _dir.file("image/bench.png").c_str());
        SDL_FreeSurface(s);
        std::ofstream(_dir.file("image/bench.plist"))
            << "<plist><dict><key>frames</key><dict>" << frames
            << "</dict><key>metadata</key><dict><key>textureFileName</key>"
               "<string>bench.png</string></dict></dict></plist>";
        FileSystem::instance().addResourceRootFront(_dir.path());
        FrameCache::instance().addSheet("res/image/bench.plist");
    }

private:
    test_support::TempDir _dir;
};

// Upright sprites (the blit path of the software renderer), or turned by any angle (its
// triangle path).
RefPtr<Node> makeField(bool turned) {
    static BenchSheet sheet;
    auto root = makeRef<Node>();
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < kSprites; ++i) {
        auto s = Sprite::create("#b" + std::to_string(i % kFrames) + ".png");
        s->setPosition(float(next() % 960), float(next() % 640));
        float angle = float(next() % 360);
        if (turned) s->setRotation(angle);
        root->addChild(s);
    }
    return root;
}

// The same frame with each sprite in a geometry call of its own: an extra quad of a second
// texture between sprites breaks every batch.
class Unbatched : public Node {
public:
    explicit Unbatched(RefPtr<Node> field) : _field(std::move(field)) {
        _breaker = TextureStore::instance().load("res/image/bench.png");
    }
    void visit(Renderer* r, const Affine& world, uint8_t opacity) override {
        const Vec2 off[4] = {{-10, -10}, {-9, -10}, {-9, -9}, {-10, -9}};
        for (const auto& c : _field->children()) {
            c->visit(r, world, opacity);
            r->fillQuad(off, {0, 0, 0, 255});
        }
    }

private:
    RefPtr<Node> _field;
    RefPtr<Texture> _breaker;
};

double secondsPerFrame(Renderer& r, Node& root, int frames) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        r.beginFrame({0, 0, 0, 255});
        root.visit(&r, Affine::identity(), 255);
        r.endFrame();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void runFrames(benchmark::State& state, Renderer& r, bool turned = false) {
    RefPtr<Node> field = makeField(turned);
    Unbatched baseline(field);
    secondsPerFrame(r, *field, 2);  // uploads the sheet
    const double base = secondsPerFrame(r, baseline, 20);
    const int baseCalls = r.lastFrameStats().drawCalls;
    for (auto _ : state) {
        r.beginFrame({0, 0, 0, 255});
        field->visit(&r, Affine::identity(), 255);
        r.endFrame();
    }
    const double batched = secondsPerFrame(r, *field, 20);
    state.counters["draw_calls"] = r.lastFrameStats().drawCalls;
    state.counters["quads"] = r.lastFrameStats().quads;
    state.counters["baseline_calls"] = baseCalls;
    state.counters["ms_per_frame"] = batched * 1000;
    state.counters["vs_unbatched"] = batched / base;
}

void BM_Software5000Sprites(benchmark::State& state) {
    auto r = createRenderer(nullptr, 960, 640);
    if (!r) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    runFrames(state, *r);
}
BENCHMARK(BM_Software5000Sprites)->Unit(benchmark::kMillisecond);

void BM_Software5000TurnedSprites(benchmark::State& state) {
    auto r = createRenderer(nullptr, 960, 640);
    if (!r) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    runFrames(state, *r, true);
    RefPtr<Node> upright = makeField(false), turned = makeField(true);
    secondsPerFrame(*r, *upright, 2);
    const double uprightSeconds = secondsPerFrame(*r, *upright, 50);
    const double turnedSeconds = secondsPerFrame(*r, *turned, 50);
    r->setSpanBlitting(false);
    const double sdlSeconds = secondsPerFrame(*r, *turned, 10);
    state.counters["upright_ms"] = uprightSeconds * 1000;
    state.counters["vs_upright"] = turnedSeconds / uprightSeconds;
    state.counters["sdl_triangles_ms"] = sdlSeconds * 1000;
    state.counters["vs_sdl_triangles"] = turnedSeconds / sdlSeconds;
}
BENCHMARK(BM_Software5000TurnedSprites)->Unit(benchmark::kMillisecond);

void BM_Hardware5000Sprites(benchmark::State& state) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) {
        state.SkipWithError("no video driver with a hardware renderer");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video driver");
        return;
    }
    SDL_Window* w = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960,
                                     640, SDL_WINDOW_HIDDEN);
    std::unique_ptr<Renderer> r = w ? createRenderer(w, 960, 640) : nullptr;
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r->sdlRenderer(), &info) != 0 ||
        (info.flags & SDL_RENDERER_ACCELERATED) == 0) {
        state.SkipWithError("no hardware renderer");
    } else {
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        runFrames(state, *r);
    }
    r.reset();
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_Hardware5000Sprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

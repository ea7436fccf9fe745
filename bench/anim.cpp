// Frame costs of skeletal animation and particles: the animation phase with 200 fighters'
// armatures (8 bones each) and with 300 bullet-trail emitters, and drawing the armatures.
// Each reports, beside its time, a ratio against a baseline measured in the same process:
// composing as many plain affine transforms as there are bones (armatures) or moving as
// many points (particles), the least work such a frame could do.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/particle/ParticleSystem.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

RefPtr<Scene> startScene() {
    Director& d = Director::get();
    d.reset();
    auto scene = makeRef<Scene>();
    d.replaceScene(scene);
    d.applyPendingScene();
    return scene;
}

// The frame every bench bone shows: 16 x 16 of a 64 x 64 picture (small, so that the software
// rasteriser does not hide the armature's own cost).
void addBenchFrame() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 220, 255, 255));
    RefPtr<Texture> t = Texture::fromSurface("bench.png", s);
    FrameCache::instance().addFrame("bench/part.png", Frame::create(t, Rect(0, 0, 16, 16)));
}

// A fighter-like armature: a body with seven children, each keyed three times in a loop, all
// showing the frame "bench/part.png", which is registered first so that the armatures made
// from the data find it.
std::shared_ptr<const ArmatureData> fighterData() {
    addBenchFrame();
    std::string bones = R"({"name":"body","displays":["bench/part.png"]})",
                tracks = R"("body":[{"f":0},{"f":30,"y":3},{"f":60}])";
    for (int i = 1; i < 8; ++i) {
        const std::string n = "b" + std::to_string(i);
        bones += R"(,{"name":")" + n + R"(","parent":"body","x":)" + std::to_string(i * 5) +
                 R"(,"displays":["bench/part.png"]})";
        tracks += R"(,")" + n + R"(":[{"f":0},{"f":20,"rotation":10,"scale":[1.1,1]},{"f":60}])";
    }
    const std::string text = R"({"armature":"F","size":[100,80],"bones":[)" + bones +
                             R"(],"movements":[{"name":"Standby","frames":60,"loop":true,)"
                             R"("tracks":{)" +
                             tracks + R"(},"events":[{"f":30,"name":"e"}]}]})";
    return parseArmatureFile(text, "bench");
}

// Seconds for `n` affine compositions, the floor of posing n bones.
double affineBaseline(int n) {
    Affine acc;
    const auto t0 = std::chrono::steady_clock::now();
    for (int rep = 0; rep < 100; ++rep) {
        for (int i = 0; i < n; ++i) {
            Affine local = Affine::translation(float(i), 1) * Affine::rotationClockwise(float(i)) *
                           Affine::scale(1.1f, 1);
            acc = acc * local;
            benchmark::DoNotOptimize(acc);
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 100;
}

// Seconds for moving `n` points by a velocity, the floor of a particle step.
double pointBaseline(int n) {
    std::vector<Vec2> pos(static_cast<size_t>(n)), vel(static_cast<size_t>(n), Vec2(1, 2));
    const auto t0 = std::chrono::steady_clock::now();
    for (int rep = 0; rep < 100; ++rep) {
        for (size_t i = 0; i < pos.size(); ++i) pos[i] += vel[i] * 0.016f;
        benchmark::DoNotOptimize(pos.data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 100;
}

void reportRatio(benchmark::State& state, double baselineSeconds, double elapsedSeconds) {
    const double perIteration = elapsedSeconds / static_cast<double>(state.iterations());
    state.counters["x_baseline"] = baselineSeconds > 0 ? perIteration / baselineSeconds : 0;
}

void BM_AnimationPhase200Armatures(benchmark::State& state) {
    auto scene = startScene();
    auto data = fighterData();
    for (int i = 0; i < 200; ++i) {
        RefPtr<Armature> a = Armature::create(data);
        a->setPosition(float(i % 20) * 48, float(i / 20) * 64);
        scene->addChild(a);
        a->play("Standby");
        a->advance(i * 0.005);  // spread the phases
    }
    const double baseline = affineBaseline(200 * 8);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) Director::get().runAnimationHooks(kFrame);
    reportRatio(state, baseline,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    state.counters["bones"] = 200 * 8;
    Director::get().reset();
    scene = nullptr;
    FrameCache::instance().clear();
}
BENCHMARK(BM_AnimationPhase200Armatures)->Unit(benchmark::kMicrosecond);

// Drawn by the offscreen software renderer: posing, batching and rasterising 1,600 small quads.
void BM_Draw200Armatures(benchmark::State& state) {
    auto scene = startScene();
    auto data = fighterData();
    for (int i = 0; i < 200; ++i) {
        RefPtr<Armature> a = Armature::create(data);
        a->setPosition(float(i % 20) * 48, float(i / 20) * 64);
        scene->addChild(a);
        a->play("Standby");
    }
    std::unique_ptr<Renderer> r = createRenderer(nullptr, 960, 640);
    if (!r) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    const double baseline = affineBaseline(200 * 8);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        r->beginFrame({0, 0, 0, 255});
        scene->visit(r.get(), Affine::identity(), 255);
        r->endFrame();
    }
    reportRatio(state, baseline,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    state.counters["quads"] = r->lastFrameStats().quads;
    state.counters["draw_calls"] = r->lastFrameStats().drawCalls;
    Director::get().reset();
    scene = nullptr;
    r.reset();
    FrameCache::instance().clear();
}
BENCHMARK(BM_Draw200Armatures)->Unit(benchmark::kMicrosecond);

void BM_AnimationPhase300Trails(benchmark::State& state) {
    auto scene = startScene();
    auto config = std::make_shared<ParticleConfig>();
    config->duration = -1;
    config->maxParticles = 24;
    config->life = 0.25f;
    config->emissionRate = 96;
    config->speed = 30;
    config->angleVariance = 10;
    config->finishSize = 2;
    std::vector<RefPtr<ParticleSystem>> trails;
    for (int i = 0; i < 300; ++i) {
        RefPtr<ParticleSystem> p = ParticleSystem::create(config);
        p->setPosition(float(i % 30) * 32, float(i / 30) * 64);
        scene->addChild(p);
        trails.push_back(p);
    }
    for (int i = 0; i < 30; ++i) Director::get().runAnimationHooks(kFrame);  // fill them up
    size_t particles = 0;
    for (auto& p : trails) particles += p->particleCount();
    const double baseline = pointBaseline(static_cast<int>(particles));
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The bullets move their trails every frame.
        for (auto& p : trails) p->setPosition(p->positionX() + 0.5f, p->positionY());
        Director::get().runAnimationHooks(kFrame);
    }
    reportRatio(state, baseline,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    state.counters["particles"] = static_cast<double>(particles);
    Director::get().reset();
}
BENCHMARK(BM_AnimationPhase300Trails)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Frame costs of the engine core: stepping 10,000 running actions, visiting and transforming a
// tree of 5,000 nodes, and ticking 1,000 timers. Each should stay well under 1 ms per frame.
#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// Each benchmark resets the shared Director, builds its load outside the timed loop, then drives a
// single part of the engine by hand: the action manager, the scene traversal or the scheduler. The
// three stay separate because none runs a whole director frame. Results are passed to
// DoNotOptimize so the work cannot be discarded, and the Director is reset again at the end.
constexpr double kFrame = 1.0 / 60.0;

// Counts quads and draws nothing, so the benchmark measures the traversal.
class CountingRenderer : public Renderer {
public:
    void beginFrame(Rgba8) override { quads = 0; }
    void endFrame() override {}
    void drawQuad(SDL_Texture*, const Vec2*, const Vec2*, Rgba8) override { ++quads; }
    void fillQuad(const Vec2* c, Rgba8) override {
        ++quads;
        // Reads a corner so that the compiler has to keep the transform work that produced it.
        benchmark::DoNotOptimize(c[2]);
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    Size designSize() const override { return {960, 640}; }
    void resize(int, int) override {}
    bool saveScreenshot(const std::string&) override { return false; }
    SDL_Renderer* sdlRenderer() const override { return nullptr; }
    int quads = 0;
};

// The pending scene is applied at once because no frame runs here to do it, and composite actions
// halt when their node is not in the running scene.
RefPtr<Scene> startScene() {
    Director& d = Director::get();
    d.reset();
    auto scene = makeRef<Scene>();
    d.replaceScene(scene);
    d.applyPendingScene();
    return scene;
}

void BM_Step10000Actions(benchmark::State& state) {
    auto scene = startScene();
    // 2,500 nodes with four actions each: the kinds a battle keeps running.
    int calls = 0;
    for (int i = 0; i < 2500; ++i) {
        auto n = makeRef<Node>();
        n->setPosition(static_cast<float>(i % 960), static_cast<float>(i % 640));
        scene->addChild(n);
        n->runAction(repeatForever(rotateBy(1.0, 360)));
        // At 1/60 s a frame, a 0.02 s move ends in its second step with about 0.0133 s left, so
        // time is carried into the next move nearly every frame. The two offsets cancel, so nodes
        // do not drift.
        n->runAction(repeatForever(sequence({moveBy(0.02, {10, 2}), moveBy(0.02, {-10, -2})})));
        n->runAction(repeatForever(sequence({scaleTo(0.5, 1.2f), scaleTo(0.5, 1.0f)})));
        // Delays run from 0 to 0.6 s, which spreads the callbacks over different frames.
        n->runAction(repeatForever(sequence({delay(0.1 * (i % 7)), call([&] { ++calls; })})));
    }
    ActionManager& actions = Director::get().actionManager();
    for (auto _ : state) actions.tick(kFrame);
    benchmark::DoNotOptimize(calls);
    // Written by hand as 2,500 nodes times four actions; change it together with the loop above.
    state.counters["actions"] = 10000;
    Director::get().reset();
}
BENCHMARK(BM_Step10000Actions)->Unit(benchmark::kMicrosecond);

void BM_Visit5000Nodes(benchmark::State& state) {
    auto scene = startScene();
    // 50 groups of 99 children; a third of them draw a quad, a few groups are hidden.
    std::vector<RefPtr<Node>> groups;
    // Counts groups and children but not the scene itself: 50 + 50 * 99 = 5,000.
    int count = 0;
    for (int g = 0; g < 50; ++g) {
        auto group = makeRef<Node>();
        group->setPosition(static_cast<float>(g * 19), 320);
        group->setVisible(g % 10 != 9);
        scene->addChild(group, g % 3);
        groups.push_back(group);
        ++count;
        for (int i = 0; i < 99; ++i) {
            RefPtr<Node> n = (i % 3 == 0)
                                 ? RefPtr<Node>(makeRef<ColorLayer>(Rgba8{255, 0, 0, 200}, 8, 8))
                                 : makeRef<Node>();
            n->setPosition(static_cast<float>(i), static_cast<float>(i % 11));
            n->setAnchorPoint({0.5f, 0.5f});
            n->setContentSize({8, 8});
            n->setScale(i % 2 ? -1.0f : 1.0f, 1.0f);
            // Z orders cycle through -2 to 2, so drawing order differs from insertion order.
            group->addChild(n, (i % 5) - 2);
            ++count;
        }
    }
    CountingRenderer r;
    float angle = 0;
    for (auto _ : state) {
        angle += 1;
        // Every group moves each frame, so every world transform is recomputed.
        for (auto& g : groups) g->setRotation(angle);
        r.beginFrame({});
        scene->visit(&r, Affine::identity(), 255);
        benchmark::DoNotOptimize(r.quads);
    }
    state.counters["nodes"] = count;
    state.counters["quads"] = r.quads;
    Director::get().reset();
}
BENCHMARK(BM_Visit5000Nodes)->Unit(benchmark::kMicrosecond);

void BM_Tick1000Timers(benchmark::State& state) {
    Director::get().reset();
    Scheduler& s = Director::get().scheduler();
    int fired = 0;
    for (int i = 0; i < 1000; ++i) {
        if (i % 4 == 0) {
            s.scheduleUpdate([&](float) { ++fired; });
        } else {
            // Multiples of 4 took the other branch, leaving 750 timers with periods of 2 to 12
            // frames; i = 1 gives 2 frames, i = 11 gives 12.
            s.scheduleRepeating([&] { ++fired; }, kFrame * (1 + i % 12));
        }
    }
    for (auto _ : state) s.tick(kFrame);
    benchmark::DoNotOptimize(fired);
    // Runs while fired still exists, since the timer callbacks hold a reference to it.
    Director::get().reset();
}
BENCHMARK(BM_Tick1000Timers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

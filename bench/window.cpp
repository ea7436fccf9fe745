// The game in a window without a GPU (SDL's offscreen video driver unless SHOOTER_BENCH_VIDEO
// names another, e.g. x11 under a virtual X server): the time from the application's making to
// its first drawn frame; the CPU of one idle menu frame with the renderer the application picks
// and with each of SDL's OpenGL and software renderers forced; and whole windowed runs of the
// main loop, the idle menu and a busy battle (the last level, the finger steering the hero),
// each also with OpenGL forced, as frames a second and cores used.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "DataManager.h"
#include "Game.h"
#include "Global.h"
#include "Steering.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonStore.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "objects/Hero.h"
#include "scenes/LoadingScene.h"
#include "tests/support/TempDir.h"

namespace {

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A fresh start: no image, sheet or skeleton cached from an earlier run, a save folder of its
// own, SDL's video up for the driver asked for. `renderDriver` forces one of SDL's renderers.
struct WindowedGame {
    test_support::TempDir dir;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<Game> game;

    explicit WindowedGame(const char* renderDriver = nullptr) {
        engine::setLogToStderr(false);
        const char* video = std::getenv("SHOOTER_BENCH_VIDEO");
        setenv("SDL_VIDEODRIVER", video && *video ? video : "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (renderDriver)
            setenv("SDL_RENDER_DRIVER", renderDriver, 1);
        else
            unsetenv("SDL_RENDER_DRIVER");
        setenv("SHOOTER_DATA_DIR", dir.path().c_str(), 1);
        engine::TextureStore::instance().clear();
        engine::FrameCache::instance().clear();
        engine::SkeletonStore::instance().clear();
        engine::FileSystem::instance().setUp(Game::fileSystemSetup());
    }
    // Makes the window and the game (in the menu, or loading `level`) and draws the first
    // frame; false when no window opens.
    bool start(double seconds = -1, int level = 0) {
        engine::AppOptions o;
        o.seconds = seconds;
        app = std::make_unique<engine::Application>(Game::appOptions(o));
        if (!app->init()) return false;
        game = std::make_unique<Game>();
        game->setEnterMain(level == 0);
        game->init();
        if (level > 0) {
            g_dm->_runTime.curLevel = level;
            engine::Director::get().replaceScene(engine::makeRef<LoadingScene>());
        }
        app->step(1.0 / 60);
        return true;
    }
    ~WindowedGame() {
        game.reset();
        app.reset();
        unsetenv("SDL_RENDER_DRIVER");
    }
};

void BM_FirstWindowedFrame(benchmark::State& state) {
    for (auto _ : state) {
        WindowedGame g;
        const double start = wallSeconds();
        if (!g.start()) {
            state.SkipWithError("no window");
            return;
        }
        state.SetIterationTime(wallSeconds() - start);
    }
}
BENCHMARK(BM_FirstWindowedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the still menu, unpaced; the CPU column counts every thread of the process (a
// software OpenGL rasterises on threads of its own).
void idleMenuFrame(benchmark::State& state, const char* renderDriver) {
    WindowedGame g(renderDriver);
    if (!g.start()) {
        state.SkipWithError("no window");
        return;
    }
    for (int i = 0; i < 120; ++i) g.app->step(1.0 / 60);
    const double cpu0 = processCpuSeconds();
    long frames = 0;
    for (auto _ : state) {
        g.app->step(1.0 / 60);
        ++frames;
    }
    state.counters["cpu_ms_per_frame"] = (processCpuSeconds() - cpu0) * 1e3 / double(frames);
}
void BM_IdleMenuFrame(benchmark::State& s) { idleMenuFrame(s, nullptr); }
void BM_IdleMenuFrameOpenGL(benchmark::State& s) { idleMenuFrame(s, "opengl"); }
void BM_IdleMenuFrameSoftware(benchmark::State& s) { idleMenuFrame(s, "software"); }
BENCHMARK(BM_IdleMenuFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleMenuFrameOpenGL)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleMenuFrameSoftware)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The main loop as a player has it for `seconds` of wall time; frames a second and cores used
// are counted from the moment `measuring()` first holds.
template <typename Measuring, typename EachFrame>
void pacedRun(benchmark::State& state, int level, Measuring measuring, EachFrame eachFrame,
              const char* renderDriver = nullptr, double seconds = 6) {
    double fps = 0, cores = 0;
    for (auto _ : state) {
        WindowedGame g(renderDriver);
        if (!g.start(seconds, level)) {
            state.SkipWithError("no window");
            return;
        }
        double wall0 = 0, cpu0 = 0;
        uint64_t frame0 = 0;
        auto handle = engine::Director::get().scheduler().scheduleUpdate([&](float) {
            if (wall0 == 0 && measuring()) {
                wall0 = wallSeconds();
                cpu0 = processCpuSeconds();
                frame0 = g.app->frameCount();
            }
            eachFrame(*g.app);
        });
        g.app->run();
        engine::Director::get().scheduler().cancel(handle);
        const double wall = wallSeconds() - wall0;
        if (wall0 == 0 || wall <= 0) {
            state.SkipWithError("never reached the measured part");
            return;
        }
        fps = double(g.app->frameCount() - frame0) / wall;
        cores = (processCpuSeconds() - cpu0) / wall;
    }
    state.counters["fps"] = fps;
    state.counters["cores"] = cores;
}

void idleMenuRun(benchmark::State& state, const char* renderDriver) {
    int frames = 0;
    pacedRun(
        state, 0, [&] { return ++frames > 60; }, [](engine::Application&) {}, renderDriver);
}
void BM_IdleMenuRun(benchmark::State& s) { idleMenuRun(s, nullptr); }
void BM_IdleMenuRunOpenGL(benchmark::State& s) { idleMenuRun(s, "opengl"); }
BENCHMARK(BM_IdleMenuRun)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleMenuRunOpenGL)->Unit(benchmark::kSecond)->Iterations(1);

constexpr int kBattleLevel = 21;

// The last level, the busiest, from its loading, for 20 s; the hero cannot die and the finger
// keeps it left of the screen at the height of the nearest enemy, so its bullets meet the
// waves. `objects` counts enemies, bullets and jewels on the field, averaged over the frames.
void battleRun(benchmark::State& state, const char* renderDriver) {
    bool steering = false;
    double objects = 0, frames = 0;
    engine::Vec2 finger;
    pacedRun(
        state, kBattleLevel,
        [&] { return g_gameLayer && g_controlLayer && g_controlLayer->_touchable; },
        [&](engine::Application& app) {
            if (!g_gameLayer || !g_controlLayer || !g_controlLayer->_touchable) return;
            GameLayer* gl = g_gameLayer;
            Hero* hero = gl->_hero;
            if (!hero) return;
            if (!steering) {
                steering = true;
                hero->_hp = hero->_maxHp = 1e12;
                finger = {float(hero->_x), float(hero->_y)};
                app.queueTouch(engine::TouchPhase::Began, 0, finger);
            }
            finger = steerTowardEnemies(*gl, *hero, finger);
            app.queueTouch(engine::TouchPhase::Moved, 0, finger);
            objects += double(gl->_enemyList.size() + gl->_enemyBulletList.size() +
                              gl->_heroBulletList.size() + gl->_itemList.size());
            ++frames;
        },
        renderDriver, 20);
    state.counters["objects"] = frames > 0 ? objects / frames : 0;
}
void BM_BattleRun(benchmark::State& s) { battleRun(s, nullptr); }
void BM_BattleRunOpenGL(benchmark::State& s) { battleRun(s, "opengl"); }
BENCHMARK(BM_BattleRun)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BattleRunOpenGL)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

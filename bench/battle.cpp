// The director's frame under load: a stress battle (2,000 bullets, 100 firing enemies, the hero)
// and the load the pools are sized for (200 bullets, 15 enemies), the frame update and the
// collision pass alone, and a whole application frame with the kill bomb, the shield's jewels
// and the result popup in play, with the heap allocations counted per frame in steady state;
// and a whole level (level 10) played headless with a scripted finger and the HUD a player has
// (the run clock, damage numbers), as game seconds per wall second and heap allocations per
// frame of play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>

#include "DataManager.h"
#include "Game.h"
#include "Global.h"
#include "ObjectPool.h"
#include "SoundManager.h"
#include "Steering.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonStore.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "objects/Bullet.h"
#include "objects/Enemy.h"
#include "objects/Hero.h"
#include "scenes/LoadingScene.h"
#include "scenes/RunningScene.h"
#include "tests/support/TempDir.h"
#include "ui/Victory.h"

namespace {
std::atomic<long> g_allocs{0};
}

// The counting allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Battle {
    std::unique_ptr<engine::Application> app;
    engine::RefPtr<engine::Scene> scene;
    GameLayer* gl = nullptr;
    BulletSpec still;
    BulletSpec shot;
    BulletTrack track;

    Battle(int bullets, int enemies) {
        engine::setLogToStderr(false);
        engine::FileSystem::instance().setUp(Game::fileSystemSetup());
        engine::AppOptions o;
        o.headless = true;
        app = std::make_unique<engine::Application>(o);
        app->init();
        // The bullets' frames, as a battle's loading has them.
        engine::FrameCache::instance().addSheet("res/image/bullet.plist");
        scene = engine::makeRef<engine::Scene>();
        auto game = engine::makeRef<GameLayer>();
        auto control = engine::makeRef<ControlLayer>();
        gl = game.get();
        scene->addChild(game, 2, 2);
        scene->addChild(control, 3, 3);
        engine::Director::get().replaceScene(scene);
        app->step(1.0 / 60);
        still.speed = 0;
        shot.speed = 300;
        track = {TrackEntry{
            .direction = 180, .line = 3, .angle = 15, .count = 0, .time = 0.5f, .bullet = shot}};

        auto* hero = static_cast<Hero*>(gl->_objectPool->getObject(OBJECT_TYPE_HERO));
        hero->setPosition(150, 320);
        hero->_cwidth = hero->_cheight = 10;
        hero->_hp = hero->_maxHp = 1e12;
        hero->_ready = hero->_init = true;
        hero->_hurtable = false;
        gl->_heroList.push_back(hero);
        gl->_hero = hero;
        for (int i = 0; i < enemies; ++i) {
            auto* e = static_cast<Enemy*>(gl->_objectPool->getObject(OBJECT_TYPE_ENEMY));
            e->setPosition(500 + (i % 10) * 40, 60 + (i / 10) * 52 % 520);
            e->_width = e->_height = e->_cwidth = e->_cheight = 30;
            e->_hp = e->_maxHp = 1e12;
            e->_ready = e->_init = true;
            e->_hurtable = false;
            e->addBulletTrack("", &track, "bench");
            e->startFire();
            gl->_enemyList.push_back(e);
        }
        // Standing bullets spread over the screen, away from the hero so the load stays.
        for (int i = 0; i < bullets; ++i) {
            auto* b = static_cast<Bullet*>(gl->_objectPool->getObject(OBJECT_TYPE_BULELT));
            b->setPosition(300 + std::fmod(i * 37.0, 600), std::fmod(i * 53.0, 640));
            b->init(BulletInitParam{&still, 0, 1, i % 2 ? OBJECT_TYPE_HERO : OBJECT_TYPE_ENEMY});
            b->_cwidth = b->_cheight = 8;
            gl->bulletList(b->_ownerType).push_back(b);
        }
        // Warm up until firing and recycling have sized every pool.
        for (int i = 0; i < 600; ++i) gl->update(1.0 / 60);
    }
    ~Battle() {
        engine::Director::get().replaceScene(engine::makeRef<engine::Scene>());
        app->step(1.0 / 60);
    }
};

void runFrames(benchmark::State& state, int bullets, int enemies, bool collisionOnly) {
    Battle battle(bullets, enemies);
    long allocs = 0;
    long frames = 0;
    for (auto _ : state) {
        long before = g_allocs.load(std::memory_order_relaxed);
        if (collisionOnly) {
            for (int pair = 0; pair < 4; ++pair) {
                ++battle.gl->_frameCounter;
                battle.gl->collisionCheck();
            }
        } else {
            battle.gl->update(1.0 / 60);
        }
        allocs += g_allocs.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocs) / frames : 0);
    state.counters["bullets"] =
        static_cast<double>(battle.gl->_heroBulletList.size() + battle.gl->_enemyBulletList.size());
}

// One application frame (scheduler, actions, animations) of the real load with both tools
// and the result popup in play: a kill bomb whose animation, shake and damage ticks run, the
// shield's blue jewels flying, the popup over it all. A press and the shield's conversion
// firings (which give each new jewel its picture, as an enemy's drops do) come between the
// measured frames.
void BM_FrameWithToolsAndPopup(benchmark::State& state) {
    engine::SkeletonStore::instance().addFile("res/effect/Kill/Kill.ExportJson");
    engine::SkeletonStore::instance().addFile("res/effect/Shockwave/Shockwave.ExportJson");
    Battle battle(200, 15);
    GameLayer* gl = battle.gl;
    auto frame =
        engine::Director::get().scheduler().scheduleUpdate([gl](float dt) { gl->update(dt); });
    auto popup = Victory::create(engine::Json{{"success", true}});
    battle.scene->addChild(popup, 100);
    popup->showModal(true, true);
    const double dt = 1.0 / 60;
    long allocs = 0, frames = 0, presses = 0;
    // A new press when the last one has ended; the shield when enough fire is about.
    auto useTools = [&] {
        if (gl->_killPresses.empty()) {
            gl->onKill();
            ++presses;
            while (!gl->_killPresses.empty() && !gl->_killPresses[0].timer) battle.app->step(dt);
        }
        if (!gl->jewelHandler && gl->_enemyBulletList.size() > 20) gl->onProtect();
        while (gl->jewelHandler) battle.app->step(dt);
    };
    // Warm up until the jewels in flight have sized the pool.
    for (int i = 0; i < 3600; ++i) {
        useTools();
        battle.app->step(dt);
    }
    presses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        useTools();
        state.ResumeTiming();
        long before = g_allocs.load(std::memory_order_relaxed);
        battle.app->step(dt);
        allocs += g_allocs.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    engine::Director::get().scheduler().cancel(frame);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocs) / frames : 0);
    state.counters["kill_presses"] = static_cast<double>(presses);
}

// Level 10 from its loading scene to its result popup, headless, the finger holding the hero
// left of the screen at the height of the nearest enemy; the hero is kept alive.
void BM_WholeLevelHeadless(benchmark::State& state) {
    engine::setLogToStderr(false);
    engine::FileSystem::instance().setUp(Game::fileSystemSetup());
    engine::AppOptions o;
    o.headless = true;
    auto app = std::make_unique<engine::Application>(o);
    app->init();
    const test_support::TempDir dir;
    DataManager dm(dir.path(), engine::Director::get().scheduler());
    dm.loadData();
    g_dm = &dm;
    g_data = &dm._data;
    SoundManager sm("linux");
    g_sm = &sm;
    const double dt = 1.0 / 60;
    double gameSeconds = 0, wallSeconds = 0;
    long playAllocs = 0, playFrames = 0;
    int won = 0;
    for (auto _ : state) {
        g_dm->_runTime.curLevel = 10;
        engine::Director::get().replaceScene(engine::makeRef<LoadingScene>());
        const auto start = std::chrono::steady_clock::now();
        long frames = 0;
        auto step = [&] {
            engine::SkeletonStore::instance().waitForAsyncLoads();
            app->step(dt);
            ++frames;
        };
        while (!g_gameLayer || !g_controlLayer || !g_controlLayer->_touchable) step();
        GameLayer* gl = g_gameLayer;
        Hero* hero = gl->_hero;
        hero->_hp = hero->_maxHp = 1e12;
        engine::Vec2 finger{static_cast<float>(hero->_x), static_cast<float>(hero->_y)};
        app->queueTouch(engine::TouchPhase::Began, 0, finger);
        // Play: from the end of the opening show to game over; the loading before it and the
        // result popup after it are not steady frames.
        const long playStart = frames;
        const long allocsBefore = g_allocs.load(std::memory_order_relaxed);
        while (!gl->_gameOver && frames < 60 * 900) {
            finger = steerTowardEnemies(*gl, *hero, finger);
            app->queueTouch(engine::TouchPhase::Moved, 0, finger);
            step();
        }
        playAllocs += g_allocs.load(std::memory_order_relaxed) - allocsBefore;
        playFrames += frames - playStart;
        app->queueTouch(engine::TouchPhase::Ended, 0, finger);
        while (!gl->victory.get() && frames < 60 * 960) step();
        won += gl->victory.get() && gl->victory.get()->success;
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames * dt;
    }
    engine::Director::get().replaceScene(engine::makeRef<engine::Scene>());
    app->step(dt);
    g_sm = nullptr;
    g_data = nullptr;
    g_dm = nullptr;
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s"] = gameSeconds / std::max<double>(1, state.iterations());
    state.counters["allocs_per_frame"] =
        playFrames ? static_cast<double>(playAllocs) / static_cast<double>(playFrames) : 0;
    state.counters["won"] = won;
}

void BM_FrameStress(benchmark::State& s) { runFrames(s, 2000, 100, false); }
void BM_FrameRealLoad(benchmark::State& s) { runFrames(s, 200, 15, false); }
// All four collision pairs, i.e. four frames' worth of passes.
void BM_CollisionPassesStress(benchmark::State& s) { runFrames(s, 2000, 100, true); }

}  // namespace

BENCHMARK(BM_FrameRealLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollisionPassesStress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithToolsAndPopup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();

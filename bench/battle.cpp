// The director's frame under load: a stress battle (2,000 bullets, 100 firing enemies, the hero)
// and the load the pools are sized for (200 bullets, 15 enemies), the frame update and the
// collision pass alone, with the heap allocations counted per frame in steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "Game.h"
#include "Global.h"
#include "ObjectPool.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "objects/Bullet.h"
#include "objects/Enemy.h"
#include "objects/Hero.h"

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

void BM_FrameStress(benchmark::State& s) { runFrames(s, 2000, 100, false); }
void BM_FrameRealLoad(benchmark::State& s) { runFrames(s, 200, 15, false); }
// All four collision pairs, i.e. four frames' worth of passes.
void BM_CollisionPassesStress(benchmark::State& s) { runFrames(s, 2000, 100, true); }

}  // namespace

BENCHMARK(BM_FrameRealLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollisionPassesStress)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

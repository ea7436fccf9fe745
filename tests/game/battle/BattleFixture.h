// A small battle on the headless harness: a running scene with a director and a HUD layer, the
// pool made by the director's entering, sounds recorded, and helpers to place objects by hand.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "DataManager.h"
#include "Global.h"
#include "ObjectPool.h"
#include "ResourcePool.h"
#include "SoundManager.h"
#include "config/PlayerRecord.h"
#include "data/FighterDefine.h"
#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Audio.h"
#include "engine/render/FrameCache.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "objects/Bullet.h"
#include "objects/Enemy.h"
#include "objects/Hero.h"
#include "objects/Item.h"
#include "objects/Laser.h"
#include "objects/Tool.h"
#include "tests/support/Harness.h"

namespace battle_test {

// The battle's look pool for one test, as a loading scene would have made it; emptied and
// unset when the test ends, however it ends.
struct ScopedResourcePool {
    ResourcePool pool;
    ResourcePool* previous = g_resourcePool;
    ScopedResourcePool() { g_resourcePool = &pool; }
    ~ScopedResourcePool() {
        pool.removeAllResources();
        g_resourcePool = previous;
    }
    ScopedResourcePool(const ScopedResourcePool&) = delete;
    ScopedResourcePool& operator=(const ScopedResourcePool&) = delete;
};

constexpr double kPi = 3.14159265358979323846;
inline double deg(double radians) { return radians * 180.0 / kPi; }
inline double rad(double degrees) { return degrees * kPi / 180.0; }

// The test fighter of the test data ("TESTFIGHTER"): its skeleton file, boxes and standing
// animation.
inline FighterResource testFighterResource() {
    FighterResource r;
    r.id = "TESTFIGHTER";
    r.res = "res/animation/TESTFIGHTER/TESTFIGHTER.ExportJson";
    r.armature = "TESTFIGHTER";
    r.boundingbox = {-10, -20, 100, 60};
    r.collisionbox = {15, 5, 30, 20};
    r.animation.default_ = "Standby";
    return r;
}

class BattleFixture : public engine::test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto audio = std::make_unique<engine::RecordingAudio>();
        rec = audio.get();
        previousAudio = engine::setAudio(std::move(audio));
        previousData = g_data;
        g_data = &record;
        sm = std::make_unique<SoundManager>("linux");
        previousSm = g_sm;
        g_sm = sm.get();
        // The bullets' frames, as a battle's loading has them.
        engine::FrameCache::instance().addSheet("res/image/bullet.plist");
        scene = engine::makeRef<engine::Scene>();
        auto game = engine::makeRef<GameLayer>();
        auto control = engine::makeRef<ControlLayer>();
        gl = game.get();
        cl = control.get();
        scene->addChild(game, 2, 2);
        scene->addChild(control, 3, 3);
        h().runScene(scene);
        pool = gl->_objectPool.get();
    }

    void TearDown() override {
        h().runScene();  // the battle's layers exit and empty the pool
        scene = nullptr;
        g_sm = previousSm;
        sm.reset();
        g_data = previousData;
        engine::setAudio(std::move(previousAudio));
        HeadlessTest::TearDown();
    }

    // An enemy taken from the pool, set up by hand: on screen, collidable, with a box.
    Enemy* placeEnemy(double x, double y, double size = 40, double hp = 100) {
        auto* e = static_cast<Enemy*>(pool->getObject(OBJECT_TYPE_ENEMY));
        e->setPosition(x, y);
        e->_width = e->_height = e->_cwidth = e->_cheight = size;
        e->_hp = e->_maxHp = hp;
        e->_ready = true;
        e->_init = true;
        gl->_enemyList.push_back(e);
        return e;
    }

    Hero* placeHero(double x, double y, double size = 10) {
        auto* hero = static_cast<Hero*>(pool->getObject(OBJECT_TYPE_HERO));
        hero->setPosition(x, y);
        hero->_width = hero->_height = 100;
        hero->_cwidth = hero->_cheight = size;
        hero->_hp = hero->_maxHp = 1000;
        hero->_ready = true;
        hero->_init = true;
        gl->_heroList.push_back(hero);
        gl->_hero = hero;
        return hero;
    }

    Bullet* fireBullet(int owner, double x, double y, const BulletSpec& spec, double degrees,
                       double damage = 10) {
        auto* b = static_cast<Bullet*>(pool->getObject(OBJECT_TYPE_BULELT));
        b->setPosition(x, y);
        if (!spec.split.empty()) b->_splitLevel = 1;
        b->init(BulletInitParam{&spec, rad(degrees), damage, owner});
        gl->bulletList(owner).push_back(b);
        return b;
    }

    // Headings in degrees of the bullets in a list, in the order they were fired.
    std::vector<Bullet*> bullets(ObjectList& list) {
        std::vector<Bullet*> out;
        for (Object* o : list.items())
            if (o->_objectType == OBJECT_TYPE_BULELT) out.push_back(static_cast<Bullet*>(o));
        return out;
    }

    PlayerRecord record;
    engine::RecordingAudio* rec = nullptr;
    std::unique_ptr<SoundManager> sm;
    engine::RefPtr<engine::Scene> scene;
    GameLayer* gl = nullptr;
    ControlLayer* cl = nullptr;
    ObjectPool* pool = nullptr;

private:
    std::unique_ptr<engine::Audio> previousAudio;
    PlayerRecord* previousData = nullptr;
    SoundManager* previousSm = nullptr;
};

}  // namespace battle_test

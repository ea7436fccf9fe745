// The director's frame update and collision passes.
#include "layers/GameLayer.h"

#include "DataManager.h"
#include "ObjectPool.h"
#include "SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "layers/ControlLayer.h"
#include "objects/Enemy.h"
#include "objects/Hero.h"
#include "objects/Object.h"
#include "scenes/LoadingScene.h"

// The global is set here, before onEnter makes the pool, so code reached through g_gameLayer
// before then finds _objectPool empty. The reserved sizes are starting room only; the vectors
// still grow past them.
GameLayer::GameLayer() {
    engine::log("[GameLayer:init]:---------------------");
    g_gameLayer = this;
    _candidates.reserve(32);
    _killPresses.reserve(8);
    _jewelX.reserve(512);
    _jewelY.reserve(512);
}

// The global is cleared only while it still names this layer, so destroying an old layer after a
// new one was built leaves the new one reachable.
GameLayer::~GameLayer() {
    if (g_gameLayer == this) g_gameLayer = nullptr;
}

void GameLayer::onEnter() {
    engine::log("[GameLayer:onEnter]:---------------------");
    _objectPool = std::make_unique<ObjectPool>();
    initLevel();
    initHero();
    openShow();
}

void GameLayer::onExit() {
    engine::log("[GameLayer:onExit]:---------------------");
    // Timers stop before the pool and the lists go, so no branch placement or bomb tick meets an
    // emptied battle.
    stopBranch();
    stopTools();
    if (_objectPool) {
        _objectPool->removeAllObjects();
        _objectPool.reset();
    }
    _enemyList.clear();
    _enemyBulletList.clear();
    _heroList.clear();
    _heroBulletList.clear();
    _itemList.clear();
    _toolList.clear();
    // _hero does not own the hero, so it is cleared along with the pool; code that tests it then
    // finds no hero.
    _hero = nullptr;
    LoadingScene::releaseResourcePool();
    // A boss's slow motion left behind when the battle is quit must not slow the next scene.
    engine::Director::get().setTimeScale(1);
}

// Every owner type other than OBJECT_TYPE_HERO gets the enemy list.
ObjectList& GameLayer::bulletList(int ownerType) {
    return ownerType == OBJECT_TYPE_HERO ? _heroBulletList : _enemyBulletList;
}

// Objects are updated before the collision pass, so boxes are tested at this frame's positions.
// The counter goes up first, so a new battle's first frame is 1 and takes case 1. The clock runs
// only while the HUD is touchable; gameOver clears that flag and so stops it.
void GameLayer::update(double dt) {
    ++_frameCounter;
    updateObjects(dt);
    playMusic();
    if (CHECK_COLLISION) collisionCheck();
    if (g_controlLayer && g_controlLayer->_touchable) tick(dt);
}

void GameLayer::updateObjects(double dt) {
    updateObject(dt, _enemyList);
    updateObject(dt, _enemyBulletList);
    updateObject(dt, _heroList);
    updateObject(dt, _heroBulletList);
    updateObject(dt, _itemList);
    updateObject(dt, _toolList);
}

void GameLayer::updateObject(double dt, ObjectList& list) {
    list.forEach([&](Object* o) {
        ++o->_frame;
        // A true result means the object is finished. It leaves its list before it is recycled, so
        // the list is already empty when the last one goes back to the pool.
        if (o->update(dt)) {
            list.remove(o);
            if (_objectPool) _objectPool->recycleObject(o);
        }
    });
}

void GameLayer::playMusic() {
    for (auto it = _MusicStar.begin(); it != _MusicStar.end(); ++it) {
        if (*it == 2) {
            // erase invalidates the iterator, so the loop must return here. Two queued 2s sound on
            // two successive frames; other values stay queued.
            _MusicStar.erase(it);
            if (g_sm) g_sm->playSound("star");
            return;
        }
    }
}

void GameLayer::collisionCheck() {
    // Each case comes round every fourth frame: hero against enemy bullets on frames 1, 5, 9. An
    // overlap that lasts fewer than four frames can fall between two tests.
    switch (_frameCounter % 4) {
        case 0:
            checkList(_enemyList, _heroBulletList);
            break;
        case 1:
            checkList(_heroList, _enemyBulletList);
            break;
        case 2:
            checkList(_heroList, _enemyList);
            break;
        case 3:
            checkList(_heroList, _toolList);
            checkList(_heroList, _itemList);
            break;
    }
}

void GameLayer::checkList(ObjectList& list1, ObjectList& list2) {
    list1.forEach([&](Object* a) {
        if (!a->canCollide()) return;
        // The box is centred on the position plus the collision offset: _x 100, _cx 10 and _cwidth
        // 40 give left 90 and right 130. It is worked out once for the whole inner walk.
        const double top = a->_y + a->_cy + a->_cheight / 2;
        const double bottom = a->_y + a->_cy - a->_cheight / 2;
        const double left = a->_x + a->_cx - a->_cwidth / 2;
        const double right = a->_x + a->_cx + a->_cwidth / 2;
        bool removed = false;
        list2.forEach([&](Object* b) {
            // forEach has no early exit, so this flag skips the rest of the second list once `a`
            // has been recycled.
            if (removed) return;
            if (!b->canCollide() || b->_objectType == OBJECT_TYPE_LASER) return;
            const double bTop = b->_y + b->_cy + b->_cheight / 2;
            const double bBottom = b->_y + b->_cy - b->_cheight / 2;
            const double bLeft = b->_x + b->_cx - b->_cwidth / 2;
            const double bRight = b->_x + b->_cx + b->_cwidth / 2;
            // The comparisons are strict, so boxes that only share an edge do collide.
            if (bottom > bTop || top < bBottom || right < bLeft || left > bRight) return;
            // Both sides are told before either is removed, so each handler still sees the other
            // object as it was before recycling.
            bool r1 = a->onCollision(b);
            bool r2 = b->onCollision(a);
            if (r1) {
                list1.remove(a);
                if (_objectPool) _objectPool->recycleObject(a);
                removed = true;
            }
            if (r2) {
                list2.remove(b);
                if (_objectPool) _objectPool->recycleObject(b);
            }
        });
    });
}

void GameLayer::tick(double dt) {
    if (!g_dm) return;
    g_dm->_runTime.time += dt;
    if (g_controlLayer) g_controlLayer->setTime(g_dm->_runTime.time);
}

Object* GameLayer::getMinXEnemy() {
    Object* best = nullptr;
    _enemyList.forEach([&](Object* e) {
        if (e->outOfScreen()) return;
        if (!best || e->_x < best->_x) best = e;
    });
    return best;
}

Object* GameLayer::getRandomEnemy() {
    // The vector keeps its storage between calls, but its pointers are good only for this call,
    // since enemies may be recycled afterwards.
    _candidates.clear();
    _enemyList.forEach([&](Object* e) {
        if (!e->outOfScreen()) _candidates.push_back(e);
    });
    if (_candidates.empty()) return nullptr;
    int i = engine::Random::shared().nextInt(0, static_cast<int>(_candidates.size()) - 1);
    return _candidates[i];
}

// The waves are the level logic's, in GameLayerLevel.cpp; damage numbers, the hero's hit shake,
// deaths and the end of the battle are in GameLayerEnd.cpp.

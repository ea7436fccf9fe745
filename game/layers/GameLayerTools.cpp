// The director's two stocked tools: the kill bomb (a full-screen animation that shakes the
// scene and hurts every enemy five times a second while the hero cannot be hurt) and the
// shield (a shockwave that turns every enemy bullet and laser into a blue jewel).
#include <algorithm>

#include "Global.h"
#include "ObjectPool.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "layers/GameLayer.h"
#include "objects/Enemy.h"
#include "objects/Hero.h"
#include "objects/Item.h"

namespace {

constexpr double kShakeStep = 0.02;
constexpr double kJewelPeriod = 1.0 / 60;

engine::Scheduler& scheduler() { return engine::Director::get().scheduler(); }

// The shake of one kill bomb: four small moves that end where they began, for ever.
engine::RefPtr<engine::Action> shake() {
    return engine::repeatForever(engine::sequence(
        {engine::moveBy(kShakeStep, {10, 2}), engine::moveBy(kShakeStep, {-10, -2}),
         engine::moveBy(kShakeStep, {-10, -2}), engine::moveBy(kShakeStep, {10, 2})}));
}

}  // namespace

// The callbacks of a press hold the layer and the press's id only: the animation is the
// layer's child (so the layer lives while it plays) and the timer is the layer's, and such small
// callbacks are copied without allocating when they fire.
void GameLayer::onKill() {
    engine::log("[GameLayer:onKill]:");
    if (_hero) _hero->_hurtable = false;
    const int id = ++_nextKillPress;
    KillPress press;
    press.id = id;
    _killPresses.push_back(press);
    const engine::Size screen = engine::Director::get().visibleSize();
    auto effect = engine::Armature::create("Kill");
    effect->setPosition(screen.width / 2, screen.height / 2);
    addChild(effect, ZORDER_OBJECT_EFFECT);
    effect->setFrameEventCallback(
        [this, id](engine::Armature*, const std::string& event, const std::string&) {
            if (event == "Hurt") onKillHurt(id);
        });
    effect->setCompleteCallback([this, id](engine::Armature* armature, const std::string&) {
        armature->removeFromParent();
        endKill(id);
    });
    if (!effect->play("Kill", engine::PlayMode::Once)) {
        // Without its animation the bomb has no moment to hurt: it ends at once.
        engine::log("[GameLayer:onKill]: cannot play Kill");
        effect->removeFromParent();
        endKill(id);
    }
}

GameLayer::KillPress* GameLayer::killPress(int id) {
    for (KillPress& press : _killPresses)
        if (press.id == id) return &press;
    return nullptr;
}

void GameLayer::onKillHurt(int id) {
    KillPress* press = killPress(id);
    if (!press || press->timer) return;
    if (engine::Scene* scene = engine::Director::get().runningScene()) {
        press->scene = engine::WeakPtr<engine::Scene>(scene);
        press->shake = scene->runAction(shake());
    }
    press->timer =
        scheduler().scheduleRepeating([this] { killDamageTick(); }, KILL_DAMAGE_TIME, this);
}

void GameLayer::endKill(int id) {
    KillPress* press = killPress(id);
    if (!press) return;
    if (engine::Scene* scene = press->scene.get()) {
        scene->stopAction(press->shake);
        scene->setPosition(0, 0);
    }
    if (press->timer) scheduler().cancel(press->timer);
    std::erase_if(_killPresses, [id](const KillPress& p) { return p.id == id; });
    // The hero is safe again only when the last running bomb ends, and not while a boss dies
    // or the battle ends: those keep the hero unhurtable themselves.
    if (_hero && _killPresses.empty() && !_bossDying && !_gameOver) _hero->_hurtable = true;
}

void GameLayer::killDamageTick() {
    if (!_hero) return;
    const double damage = _hero->_damage;
    _enemyList.forEach([&](Object* o) {
        auto* enemy = static_cast<Enemy*>(o);
        // An enemy whose set-up is still to come has no hit points to take yet (its set-up
        // gives it its full hit points anyway): it is passed over.
        if (!enemy->_init) return;
        const bool boss = enemy->_objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS;
        // The rate named for enemies is the bosses', the one named for bosses the others'.
        const double rate = boss ? KILL_DAMAGE_RATE_ENEMY : KILL_DAMAGE_RATE_BOSS;
        if (!enemy->onDamage(damage * rate) || !enemy->canCollide()) return;
        // Killed where the collision pass could have hit it: it dies as by a killing hit.
        enemy->onCollisionDie();
        if (boss) return;
        _enemyList.remove(enemy);
        if (_objectPool) _objectPool->recycleObject(enemy);
    });
}

void GameLayer::onProtect() {
    engine::log("[GameLayer:onProtect]:");
    if (jewelHandler) return;
    _jewelX.clear();
    _jewelY.clear();
    _enemyBulletList.forEach([&](Object* o) {
        _jewelX.push_back(o->_x);
        _jewelY.push_back(o->_y);
        o->forceRemove();
    });
    engine::log("[GameLayer:onProtect]:本次总共要产生钻石:", _jewelX.size());
    curNum = 0;
    jewelHandler =
        scheduler().scheduleRepeating([this] { makeShieldJewels(); }, kJewelPeriod, this);

    auto wave = engine::Armature::create("Shockwave");
    const double x = _hero ? _hero->_x : 0, y = _hero ? _hero->_y : 0;
    wave->setPosition(static_cast<float>(x), static_cast<float>(y));
    addChild(wave, ZORDER_OBJECT_EFFECT);
    wave->setCompleteCallback(
        [](engine::Armature* armature, const std::string&) { armature->removeFromParent(); });
    if (!wave->play("Shockwave", engine::PlayMode::Once)) wave->removeFromParent();
}

void GameLayer::makeShieldJewels() {
    for (int i = 0; i < preNum; ++i) {
        if (curNum >= static_cast<int>(_jewelX.size()) || !_objectPool) {
            stopShield();
            return;
        }
        auto* item = static_cast<Item*>(_objectPool->getObject(OBJECT_TYPE_ITEM));
        item->init(ItemInitParam{"jewel_blue"});
        item->setPosition(_jewelX[curNum], _jewelY[curNum]);
        _itemList.push_back(item);
        ++curNum;
    }
}

void GameLayer::stopShield() {
    if (jewelHandler) scheduler().cancel(jewelHandler);
    jewelHandler = 0;
    curNum = 0;
}

void GameLayer::stopTools() {
    for (const KillPress& press : _killPresses)
        if (press.timer) scheduler().cancel(press.timer);
    _killPresses.clear();
    stopShield();
}

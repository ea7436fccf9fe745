// Enemies: set-up with the level bar, contacts, death drops, the boss's anger, the aura mark
// and the return to the pool.
#include "objects/Enemy.h"

#include <algorithm>
#include <cmath>

#include "ObjectPool.h"
#include "ResourcePool.h"
#include "data/JewelDefine.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Animation.h"
#include "engine/skeleton/Armature.h"
#include "layers/GameLayer.h"
#include "objects/Bullet.h"
#include "objects/Item.h"
#include "objects/Laser.h"
#include "objects/Tool.h"

namespace {

constexpr int kHpBarZOrder = 10;
constexpr double kAngryMoveTime = 1;
constexpr double kAngryEffectGap = 0.1;
constexpr double kJewelStartGap = 0.02;

// The anger's move: a straight line from where the enemy is when it starts to mid-height,
// writing the shadow position with the node's, so that the path's own moves during that time
// do not pull it away; at its end the anger's last step. Made once per enemy, run per anger.
class AngerMove : public engine::IntervalAction {
public:
    explicit AngerMove(Enemy* enemy) : IntervalAction(kAngryMoveTime), _enemy(enemy) {}
    engine::RefPtr<engine::Action> clone() const override {
        return engine::makeRef<AngerMove>(_enemy);
    }
    void start(engine::Node* target) override {
        IntervalAction::start(target);
        _from = {float(_enemy->_x), float(_enemy->_y)};
        _to = {float(_enemy->_x), float(SCREEN_HEIGHT / 2)};
    }
    void update(float t) override {
        _enemy->setPosition(_from.x + (_to.x - _from.x) * t, _from.y + (_to.y - _from.y) * t);
        if (isDone()) _enemy->endAngry();
    }

private:
    Enemy* _enemy;
    engine::Vec2 _to;
    engine::Vec2 _from;
};

}  // namespace

Enemy::Enemy() {
    initEnemy();
    // Made with the pool, before the battle, so that a spawn or an anger allocates nothing.
    _setup = engine::call([this] { init(_setupParam); });
    for (int k = 0; k < kAngryEffectPoints; ++k) {
        _angerSteps[k] = engine::call([this, k] {
            playEffect("lightning", _angerPoints[k]);
            playEffect("spark", _angerPoints[k]);
        });
        _angerSteps[k]->setDelay(kAngryEffectGap * k);
    }
    _angerMove = engine::makeRef<AngerMove>(this);
}

void Enemy::initEnemy() {
    _objectType = OBJECT_TYPE_ENEMY;
    _hpBar = HpBar::create(HpBarParam{1, 100});
    addChild(_hpBar, kHpBarZOrder);
}

void Enemy::init(const FighterInitParam& param) {
    Fighter::init(param);
    _drop = param.drop;
    _jewel = param.data.jewel;
    _ready = false;
    _cdamage = param.data.crashAtk;

    // On screen the bar spans the enemy's box width.
    const double sx = std::fabs(_scale.x);
    if (_hpBar->_width > 0 && sx > 0) _hpBar->setScale(float(_width / sx / _hpBar->_width));
    _hpBar->setPosition(0, float(_height / 2 + _hpBar->_height));
    _hpBar->setPercent(100);
    _level = param.level.value_or(1);
    _hpBar->setLevel(_level);

    const bool boss = _objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS;
    // A boss's health shows in the HUD's boss bars.
    _hpBar->setVisible(!boss);
    setLocalZOrder(boss ? ZORDER_OBJECT_ENEMY : ZORDER_OBJECT_ENEMY + 1);
    _init = true;
}

bool Enemy::update(double dt) {
    bool out = Fighter::update(dt);
    return _forceRemove || out;
}

bool Enemy::onCollision(Object* other) {
    if (!_collisionable || !other) return false;
    const bool boss = _objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS;
    bool dead = false;
    switch (other->_objectType) {
        case OBJECT_TYPE_HERO: {
            // A crash destroys an ordinary enemy, unless the hero cannot be hurt just now.
            auto* hero = static_cast<Fighter*>(other);
            if (hero->_hurtable && !boss) dead = onDamage(_hp);
            break;
        }
        case OBJECT_TYPE_BULELT: {
            auto* b = static_cast<Bullet*>(other);
            if (b->_pass && b->hasHit(this)) return false;
            // The damage shows at the centre of the overlap of the two collision boxes.
            ObjectBox a = collisionBox(), c = b->collisionBox();
            double left = std::max(a.x, c.x), right = std::min(a.x + a.width, c.x + c.width);
            double bottom = std::max(a.y, c.y), top = std::min(a.y + a.height, c.y + c.height);
            dead = onDamage(b->_damage, (left + right) / 2, (bottom + top) / 2);
            b->markHit(this);
            break;
        }
        case OBJECT_TYPE_LASER: {
            // A beam hurts at most once per damage interval, at the enemy's collision centre.
            auto* laser = static_cast<Laser*>(other);
            if (laser->damageTick()) dead = onDamage(laser->_damage, _x + _cx, _y + _cy);
            break;
        }
        default:
            engine::log("[Enemy:onCollision]:不合法的对象类型");
            break;
    }
    if (dead) onCollisionDie();
    return dead && !boss;
}

void Enemy::onCollisionDie() {
    if (!g_gameLayer) return;
    ObjectPool* pool = g_gameLayer->_objectPool.get();
    if (pool && !_drop.empty()) {
        auto* tool = static_cast<Tool*>(pool->getObject(OBJECT_TYPE_TOOL));
        tool->init(ToolInitParam{_drop});
        tool->setPosition(_x, _y);
        g_gameLayer->_toolList.push_back(tool);
    }
    const JewelDropSet* jewels = JewelDefine::find(_jewel);
    if (pool && jewels) {
        for (const auto& [kind, count] : *jewels) {
            for (int i = 1; i <= count; ++i) {
                auto* item = static_cast<Item*>(pool->getObject(OBJECT_TYPE_ITEM));
                item->setPosition(_x, _y);
                g_gameLayer->_itemList.push_back(item);
                // The jewels of one colour start one after another; the item's own recycling
                // drops a start still pending.
                item->startAfter(kJewelStartGap * (i - 1), kind);
            }
        }
    }
    g_gameLayer->onEnemyCollisionDie(this);
}

void Enemy::playEffect(const char* animation, engine::Vec2 at) {
    engine::RefPtr<engine::Animation> anim = engine::AnimationStore::instance().get(animation);
    if (!anim || anim->frames().empty()) {
        engine::log("[Enemy:onAngry]: 动画不存在", animation);
        return;
    }
    // An enemy is only ever the battle's, whose layer keeps the flashes for reuse.
    if (!g_gameLayer) return;
    _effects.emplace_back(
        g_gameLayer->playOneShot(*this, animation, anim, at, ZORDER_OBJECT_EFFECT));
}

void Enemy::onAngry() {
    engine::log("[Enemy:onAngry]:===================");
    _angry = true;
    if (_trackAngry.empty() && !_pathAngry) return;

    _collisionable = false;
    // Switching a track leaves the map as it is.
    for (const auto& [key, entries] : _bulletTrack) changeBulletTrackState(key, false);

    engine::Random& random = engine::Random::shared();
    const int halfW = static_cast<int>(_width / 2), halfH = static_cast<int>(_height / 2);
    for (int k = 0; k < kAngryEffectPoints; ++k) {
        _angerPoints[k] = {float(random.nextInt(-halfW, halfW)),
                           float(random.nextInt(-halfH, halfH))};
        runAction(_angerSteps[k]);
    }
    runAction(_angerMove);
}

void Enemy::initAfter(double delay, const FighterInitParam& param) {
    _setupParam = param;
    // One pending at a time: a new one replaces the one still waiting.
    if (_setup->inUse()) stopAction(_setupHandle);
    _setup->setDelay(delay);
    _setupHandle = runAction(_setup);
}

void Enemy::endAngry() {
    setPosition(_x, SCREEN_HEIGHT / 2);
    // A boss killed during its anger is already going down: its guns stay off and nothing hits it.
    if (_hp <= 0) return;
    for (const std::string& id : _trackAngry) changeBulletTrackState(id, true);
    if (_pathAngry) addPath(_pathAngry);
    _collisionable = true;
}

void Enemy::fix() {
    engine::RefPtr<engine::Armature> aura = takeArmature("monsteroptfor");
    aura->setCompleteCallback([](engine::Armature* self, const std::string& movement) {
        if (movement == "start") self->play("cycle", engine::PlayMode::Looped);
    });
    aura->play("start", engine::PlayMode::Once);
    if (_scale.y != 0) aura->setScale(1 / _scale.y);
    addChild(aura);
    _fixEffect = aura;
}

void Enemy::setHpPercent(double percent) { _hpBar->setPercent(percent); }

void Enemy::onRecycle() {
    // Pending node actions (an anger sequence, the death explosions, a scheduled set-up) must
    // not reach whatever configuration the next taker of this object gives it.
    stopAllActions();
    Fighter::onRecycle();
    _angry = false;
    _pathAngry = nullptr;
    _trackAngry.clear();
    // A flash that has played may already be shown again on another enemy: only those still
    // on this one go.
    for (auto& effect : _effects)
        if (engine::Node* n = effect.get(); n && n->parent() == this) n->removeFromParent();
    _effects.clear();
    giveBackLook(_fixEffect);
    // Last: the director may start the next wave and take this very object again.
    if (g_gameLayer) g_gameLayer->onEnemyRecycle();
}

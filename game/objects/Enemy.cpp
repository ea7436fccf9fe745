// Enemies: set-up, collision answer and the return to the pool.
#include "objects/Enemy.h"

#include <algorithm>

#include "layers/GameLayer.h"
#include "objects/Bullet.h"
#include "objects/Laser.h"

Enemy::Enemy() { initEnemy(); }

void Enemy::initEnemy() { _objectType = OBJECT_TYPE_ENEMY; }

void Enemy::init(const FighterInitParam& param) {
    _ready = false;
    _angry = false;
    Fighter::init(param);
    setLocalZOrder(_objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS ? ZORDER_OBJECT_ENEMY + 1
                                                                : ZORDER_OBJECT_ENEMY);
    _drop = param.drop;
    _level = param.level.value_or(0);
    _hpPercent = 100;
    _init = true;
}

bool Enemy::update(double dt) {
    bool out = Fighter::update(dt);
    return _forceRemove || out;
}

bool Enemy::onCollision(Object* other) {
    if (!_collisionable || !other) return false;
    bool dead = false;
    if (other->_objectType == OBJECT_TYPE_BULELT) {
        auto* b = static_cast<Bullet*>(other);
        if (b->_pass) {
            if (b->_lastCheckObject.count(this)) return false;
            b->_lastCheckObject.insert(this);
        }
        // The damage shows at the centre of the overlap of the two collision boxes.
        ObjectBox a = collisionBox(), c = b->collisionBox();
        double left = std::max(a.x, c.x), right = std::min(a.x + a.width, c.x + c.width);
        double bottom = std::max(a.y, c.y), top = std::min(a.y + a.height, c.y + c.height);
        dead = onDamage(b->_damage, (left + right) / 2, (bottom + top) / 2);
    } else if (other->_objectType == OBJECT_TYPE_LASER) {
        // A beam hurts at most once per damage interval, at the enemy's collision centre.
        auto* l = static_cast<Laser*>(other);
        if (l->damageTick()) dead = onDamage(l->_damage, _x + _cx, _y + _cy);
    }
    return dead && _objectSubType != OBJECT_SUBTYPE_ENEMY_BOSS;
}

void Enemy::onRecycle() {
    // Pending node actions (an anger sequence, a scheduled set-up) must not reach whatever
    // configuration the next taker of this object gives it.
    stopAllActions();
    Fighter::onRecycle();
    _angry = false;
    if (g_gameLayer) g_gameLayer->onEnemyRecycle();
}

void Enemy::onAngry() { _angry = true; }

void Enemy::setHpPercent(double percent) { _hpPercent = percent; }

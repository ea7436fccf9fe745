// The hero's set-up, frame and collision answer.
#include "objects/Hero.h"

#include "objects/Laser.h"

Hero::Hero() { initHero(); }

void Hero::initHero() { _objectType = OBJECT_TYPE_HERO; }

void Hero::init(const FighterInitParam& param) {
    Fighter::init(param);
    _init = true;
}

bool Hero::update(double dt) {
    if (_fire) updateFire(dt);
    return false;
}

bool Hero::onCollision(Object* other) {
    // A beam hurts at most once per damage interval.
    if (other && other->_objectType == OBJECT_TYPE_LASER) {
        auto* l = static_cast<Laser*>(other);
        if (l->damageTick()) onDamage(l->_damage);
    }
    return false;
}

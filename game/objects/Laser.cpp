// Laser beams: ownership, switching and removal.
#include "objects/Laser.h"

#include "objects/Fighter.h"

Laser::Laser() {
    _ready = true;
    initLaser();
}

void Laser::initLaser() { _objectType = OBJECT_TYPE_LASER; }

void Laser::init(const LaserInitParam& param) {
    _spec = param.spec;
    _owner = param.owner;
    _ownerRemoved = false;
    _offsetX = param.offsetX;
    _offsetY = param.offsetY;
    _time = param.time;
    _edelay = param.edelay;
    _damage = param.damage;
    _fire = _owner && _owner->_fire;
    _init = true;
}

void Laser::startFire() { _fire = true; }

void Laser::stopFire() { _fire = false; }

void Laser::onOwnerRemoved() {
    _ownerRemoved = true;
    _owner = nullptr;
    setVisible(false);
}

bool Laser::update(double) {
    if (_forceRemove || _ownerRemoved) return true;
    if (_owner) setPosition(_owner->_x + _offsetX, _owner->_y + _offsetY);
    return false;
}

bool Laser::onCollision(Object*) { return false; }

void Laser::onRecycle() {
    Object::onRecycle();
    // A laser forced out while its owner lives is given up by the owner at once.
    if (_owner) _owner->releaseLaser(this);
    _owner = nullptr;
    _ownerRemoved = false;
    _fire = false;
    _spec = nullptr;
}

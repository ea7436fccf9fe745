// Battle object base: shadow position, speed, boxes and the default update.
#include "objects/Object.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "objects/ObjectList.h"

double screenWidth() { return engine::Director::get().visibleSize().width; }

Object::Object() { initObject(); }

Object::~Object() {
    if (_list) _list->remove(this);
}

void Object::initObject() {}

void Object::setSpeed(double value, double radian, bool fixed) {
    _speed.value = value;
    _speed.radian = radian;
    _speed.x = value * std::cos(radian);
    _speed.y = value * std::sin(radian);
    if (!fixed) setRotation(-radian * 180.0 / M_PI);
}

void Object::setPosition(double x, double y) {
    _x = x;
    _y = y;
    engine::Node::setPosition(static_cast<float>(x), static_cast<float>(y));
}

void Object::setRotation(double r) {
    if (r == _rotation) return;
    _rotation = r;
    engine::Node::setRotation(static_cast<float>(r));
}

ObjectBox Object::boundingBox() const {
    return {_x - _width / 2, _y - _height / 2, _width, _height};
}

ObjectBox Object::collisionBox() const {
    return {_x + _cx - _cwidth / 2, _y + _cy - _cheight / 2, _cwidth, _cheight};
}

bool Object::outOfScreen() const {
    return _x < -_width || _x > screenWidth() + _width || _y < -_height ||
           _y > SCREEN_HEIGHT + _height;
}

void Object::forceRemove() { _forceRemove = true; }

bool Object::update(double dt) {
    if (!_ready && !outOfScreen()) _ready = true;
    setPosition(_x + _speed.x * dt, _y + _speed.y * dt);
    return _ready && outOfScreen();
}

bool Object::onCollision(Object*) { return true; }

void Object::onRecycle() {
    _speed = ObjectSpeed{};
    _objectSubType = OBJECT_SUBTYPE_INVALID;
    _forceRemove = false;
    _collisionable = true;
    _init = false;
    setRotation(0);
    for (auto& shape : _drawNode) shape->removeFromParent();
    _drawNode.clear();
}

void Object::debugDraw() {
    if (!DRAW_RECT) return;
    if (DRAW_OBJECT_TYPE != OBJECT_TYPE_INVALID && DRAW_OBJECT_TYPE != _objectType) return;
    // The debug shapes are drawn by the fighter and bullet classes, which know their scale.
}

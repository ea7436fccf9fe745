// Tool pickups.
#include "objects/Tool.h"

Tool::Tool() {
    _ready = true;
    initTool();
}

void Tool::initTool() { _objectType = OBJECT_TYPE_TOOL; }

bool Tool::update(double dt) {
    setPosition(_x + _speed.x * dt, _y + _speed.y * dt);
    _lifeTime += dt;
    return _forceRemove || _lifeTime >= TOOL_LIFE_TIME;
}

void Tool::onRecycle() {
    Object::onRecycle();
    stopAllActions();
    _lifeTime = 0;
}

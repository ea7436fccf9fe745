// Jewel pickups.
#include "objects/Item.h"

Item::Item() {
    _ready = true;
    initItem();
}

void Item::initItem() { _objectType = OBJECT_TYPE_ITEM; }

bool Item::update(double dt) {
    bool out = Object::update(dt);
    return _forceRemove || out;
}

void Item::onRecycle() {
    // A pending start action must not reach the object once it lies in the pool.
    stopAllActions();
    Object::onRecycle();
}

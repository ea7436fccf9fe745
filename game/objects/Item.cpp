// Jewel pickups: the burst, the drift to the left and the pull toward the hero.
#include "objects/Item.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "layers/GameLayer.h"
#include "objects/Hero.h"
#include "objects/Pickup.h"

Item::Item() {
    _ready = true;
    initItem();
    // Made with the pool, before the battle, so that a drop allocates nothing for it.
    _start = engine::call([this] { init(_startParam); });
}

void Item::initItem() { _objectType = OBJECT_TYPE_ITEM; }

void Item::init(const ItemInitParam& param) {
    startPickup(*this, param.type,
                {{"jewel_yellow", OBJECT_SUBTYPE_ITEM_YELLOW},
                 {"jewel_blue", OBJECT_SUBTYPE_ITEM_BLUE},
                 {"jewel_green", OBJECT_SUBTYPE_ITEM_GREEN}},
                "Item", "未知钻石");
    _timer = breakupTime;
    const int d = engine::Random::shared().nextInt(1, breakupDistance);
    _as = 2.0 * d / (breakupTime * breakupTime);
    const int degrees = engine::Random::shared().nextInt(-45, 45);
    setSpeed(_as * breakupTime, degrees * std::numbers::pi / 180.0, true);
    _init = true;
}

void Item::startAfter(double delay, const std::string& type) {
    _startParam.type = type;
    // One pending at a time: a new one replaces the one still waiting.
    if (_start->inUse()) stopAction(_startHandle);
    _start->setDelay(delay);
    _startHandle = runAction(_start);
}

bool Item::update(double dt) {
    const bool out = Object::update(dt);
    // A jewel waiting for its start only answers the off-screen rule.
    if (!_init) return _forceRemove || out;
    _timer -= dt;
    if (_timer > 0) {
        _state = STATE_BREAK_UP;
        setSpeed(std::max(0.0, _speed.value - _as * dt), _speed.radian, true);
    } else {
        // The burst is over (also when one long frame outlasted it whole): stream left.
        if (_state != STATE_DISAPPEAR) {
            _state = STATE_DISAPPEAR;
            setSpeed(JEWEL_MOVE_SPEED, std::numbers::pi, true);
        }
        if (_frame % 2 == 0 && g_gameLayer && g_gameLayer->_hero) {
            const Hero* hero = g_gameLayer->_hero;
            if (std::fabs(hero->_x - _x) < JEWEL_DRAG_DISTANCE &&
                std::fabs(hero->_y - _y) < JEWEL_DRAG_DISTANCE)
                setSpeed(_speed.value, std::atan2(hero->_y - _y, hero->_x - _x), true);
        }
    }
    return _forceRemove || out;
}

bool Item::onCollision(Object*) { return true; }

void Item::onRecycle() {
    Object::onRecycle();
    // A pending start action must not reach the object once it lies in the pool.
    clearPickup(*this);
    _state = STATE_NONE;
    _timer = 0;
}

// Tool pickups: start, bounce inside the screen, lifetime.
#include "objects/Tool.h"

#include "engine/core/Random.h"
#include "objects/Pickup.h"

Tool::Tool() {
    _ready = true;
    initTool();
}

void Tool::initTool() { _objectType = OBJECT_TYPE_TOOL; }

void Tool::init(const ToolInitParam& param) {
    startPickup(*this, param.type,
                {{"protect", OBJECT_SUBTYPE_TOOL_PROTECT},
                 {"kill", OBJECT_SUBTYPE_TOOL_KILL},
                 {"upgrade", OBJECT_SUBTYPE_TOOL_UPGRADE}},
                "Tool", "未知道具");
    const int n = engine::Random::shared().nextInt(1, 10);
    setSpeed(TOOL_MOVE_SPEED, n % 2 == 0 ? RADIAN_LEFT_BOTTOM : RADIAN_LEFT_TOP, true);
    _lifeTime = TOOL_LIFE_TIME;
    _init = true;
}

bool Tool::update(double dt) {
    Object::update(dt);  // the move; a tool never leaves by a screen edge
    const double sw = screenWidth();
    bool bounced = false;
    // The corrected place goes to the shadow only; the next step moves on from it.
    if (_x < _width / 2) {
        setSpeed(_speed.value, std::numbers::pi - _speed.radian, true);
        _x = _width / 2;
        bounced = true;
    } else if (_x > sw - _width / 2) {
        setSpeed(_speed.value, std::numbers::pi - _speed.radian, true);
        _x = sw - _width / 2;
        bounced = true;
    }
    if (!bounced) {
        if (_y <= _height / 2) {
            setSpeed(_speed.value, -_speed.radian, true);
            _y = _height / 2;
        } else if (_y > SCREEN_HEIGHT - _height / 2) {
            setSpeed(_speed.value, -_speed.radian, true);
            _y = SCREEN_HEIGHT - _height / 2;
        }
    }
    _lifeTime -= dt;
    return _lifeTime <= 0 || _forceRemove;
}

bool Tool::onCollision(Object*) { return true; }

void Tool::onRecycle() {
    Object::onRecycle();
    // Nothing pending may reach the tool while it lies in the pool.
    clearPickup(*this);
    _lifeTime = 0;
}

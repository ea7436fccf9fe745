// Tool pickups: start, bounce inside the screen, lifetime.
#include "objects/Tool.h"

#include "engine/action/Actions.h"
#include "engine/action/FrameActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Animation.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr int kPictureZ = 10;
}  // namespace

engine::RefPtr<engine::Node> makePickupPicture(const std::string& animation, const char* who) {
    engine::RefPtr<engine::Animation> anim = engine::AnimationStore::instance().get(animation);
    if (!anim || anim->frames().empty()) {
        engine::log(std::string("[") + who + ":init]: 动画不存在 " + animation);
        return engine::Sprite::create();
    }
    engine::RefPtr<engine::Sprite> s = engine::Sprite::createWithFrame(anim->frames().front());
    s->runAction(engine::repeatForever(engine::animate(anim)));
    return s;
}

Tool::Tool() {
    _ready = true;
    initTool();
}

void Tool::initTool() { _objectType = OBJECT_TYPE_TOOL; }

void Tool::init(const ToolInitParam& param) {
    if (param.type == "protect")
        _objectSubType = OBJECT_SUBTYPE_TOOL_PROTECT;
    else if (param.type == "kill")
        _objectSubType = OBJECT_SUBTYPE_TOOL_KILL;
    else if (param.type == "upgrade")
        _objectSubType = OBJECT_SUBTYPE_TOOL_UPGRADE;
    else
        engine::log("[Tool:init]: 未知道具 " + param.type);
    if (_appearance) _appearance->removeFromParent();
    _appearance = makePickupPicture(param.type, "Tool");
    addChild(_appearance, kPictureZ);
    engine::Size sz = _appearance->contentSize();
    _width = _cwidth = sz.width;
    _height = _cheight = sz.height;
    _cx = _cy = 0;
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
    stopAllActions();
    if (_appearance) {
        _appearance->removeFromParent();
        _appearance = nullptr;
    }
    _lifeTime = 0;
}

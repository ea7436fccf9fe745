// Battle object base: shadow position, speed, boxes and the default update.
#include "objects/Object.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene/Director.h"
#include "engine/scene/ShapeNode.h"
#include "objects/ObjectList.h"

// The width is asked from the director at each call, so the edge tests follow the visible size,
// while the height is the constant SCREEN_HEIGHT.
double screenWidth() { return engine::Director::get().visibleSize().width; }

Object::Object() { initObject(); }

Object::~Object() {
    // A list holds plain pointers, so an object that dies while listed must take itself off, or
    // the next walk would reach freed memory.
    if (_list) _list->remove(this);
}

void Object::initObject() {}

// Heading is anticlockwise in radians but a node turns clockwise in degrees, hence the minus sign.
// With value 100 and radian pi/2 the velocity is about (0, 100) and the node gets -90 degrees.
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
    // The test compares with the shadow, not the node: a turn given to the node by other means
    // goes unseen here, and asking for the old value again then does nothing.
    if (r == _rotation) return;
    _rotation = r;
    engine::Node::setRotation(static_cast<float>(r));
    // The boxes never turn with the object: the debug shapes turn back.
    for (auto& shape : _drawNode) shape->setRotation(static_cast<float>(-r));
}

ObjectBox Object::boundingBox() const {
    return {_x - _width / 2, _y - _height / 2, _width, _height};
}

// `_cx` and `_cy` shift the box's centre from the object's. With `_x` 100, `_cx` 10 and `_cwidth`
// 20 the left edge is 100 + 10 - 10 = 100. The rotation plays no part.
ObjectBox Object::collisionBox() const {
    return {_x + _cx - _cwidth / 2, _y + _cy - _cheight / 2, _cwidth, _cheight};
}

// `_x` is the centre, so an object 40 wide counts as out on the left only below -40, when its
// right edge is already at -20.
bool Object::outOfScreen() const {
    return _x < -_width || _x > screenWidth() + _width || _y < -_height ||
           _y > SCREEN_HEIGHT + _height;
}

void Object::forceRemove() { _forceRemove = true; }

bool Object::update(double dt) {
    // An object may start beyond the edge. It becomes ready once it is seen inside, and only then
    // can leaving the screen end it; without this gate it would be removed on its first frame.
    if (!_ready && !outOfScreen()) _ready = true;
    setPosition(_x + _speed.x * dt, _y + _speed.y * dt);
    return _ready && outOfScreen();
}

bool Object::onCollision(Object*) { return true; }

// `_ready` is kept on purpose of its users: Tool sets it in its constructor and its init() does
// not set it again. Position and box sizes also stay until they are next written.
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

namespace {

// Debug shapes: the bounding box in red, the collision box in green, shoot points in blue.
constexpr engine::Rgba kBoundingColour{1, 0, 0, 1};
constexpr engine::Rgba kCollisionColour{0, 1, 0, 1};
constexpr engine::Rgba kShootColour{0, 0, 1, 1};
constexpr float kBoundingLine = 2;
constexpr float kCollisionLine = 1;
constexpr float kDotRadius = 5;

}  // namespace

void Object::debugDraw() {
    if (!DRAW_RECT) return;
    if (DRAW_OBJECT_TYPE != OBJECT_TYPE_INVALID && DRAW_OBJECT_TYPE != _objectType) return;
    // The shapes are children of the scaled node: offsets are divided by the signed scale and
    // sizes by its magnitude, so that they show at their true place and size on screen.
    const float sx = scaleX() != 0 ? scaleX() : 1.0f;
    // A zero scale is replaced by 1 because the helpers below divide by it.
    const float sy = scaleY() != 0 ? scaleY() : 1.0f;
    // Sizes need the magnitude, since a mirrored node has a negative scale. With scaleX -2 an
    // offset of 10 becomes -5 and shows at 10 again, while a half width of 20 becomes 10 and stays
    // positive.
    const float ax = std::fabs(sx), ay = std::fabs(sy);
    const float unit = std::max(ax, ay);
    auto local = [&](double x, double y) {
        return engine::Vec2{static_cast<float>(x) / sx, static_cast<float>(y) / sy};
    };
    // Each shape is both a child and an entry of `_drawNode`, which lets setRotation() turn it
    // back later and onRecycle() remove it.
    auto add = [&](const std::function<void(engine::ShapeNode&)>& draw) {
        engine::RefPtr<engine::ShapeNode> shape = engine::ShapeNode::create();
        draw(*shape);
        shape->setRotation(static_cast<float>(-_rotation));
        addChild(shape);
        _drawNode.push_back(shape);
    };
    auto box = [&](double cx, double cy, double w, double h, engine::Rgba colour, float line) {
        const engine::Vec2 c = local(cx, cy);
        const float hw = static_cast<float>(w / 2) / ax, hh = static_cast<float>(h / 2) / ay;
        add([&](engine::ShapeNode& n) {
            n.drawRect({c.x - hw, c.y - hh}, {c.x + hw, c.y + hh}, colour, line / unit);
        });
        add([&](engine::ShapeNode& n) { n.drawDot(c, kDotRadius / unit, colour); });
    };
    box(0, 0, _width, _height, kBoundingColour, kBoundingLine);
    box(_cx, _cy, _cwidth, _cheight, kCollisionColour, kCollisionLine);
    for (const engine::Vec2& p : debugShootPoints()) {
        add([&](engine::ShapeNode& n) {
            n.drawDot(local(p.x, p.y), kDotRadius / unit, kShootColour);
        });
    }
}

// Laser beams: set-up of the tile strip, bursts, length, scrolling, the beam's own collision
// pass, ownership and removal.
#include "objects/Laser.h"

#include <algorithm>

#include "ObjectPool.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "layers/GameLayer.h"
#include "objects/Fighter.h"

namespace {
// Draw order of the head and tail, which lie over the beam strip.
constexpr int kHeadZ = 5;
}  // namespace

Laser::Laser() {
    _ready = true;
    initLaser();
}

void Laser::initLaser() { _objectType = OBJECT_TYPE_LASER; }

void Laser::init(const LaserInitParam& param) {
    const BulletSpec* spec = param.spec;
    _owner = param.owner;
    // The sign of the beam's direction: 1 to the right for a hero, -1 to the left for any other
    // owner. Length, scrolling, box offset and the choice of the nearest target all multiply by
    // it.
    _factor = (_owner && _owner->_objectType == OBJECT_TYPE_HERO) ? 1 : -1;
    _imageSpeed = spec && spec->speed ? *spec->speed : 1000;
    _offsetX = param.offsetX;
    _offsetY = param.offsetY;
    _time = param.time;
    _edelay = param.edelay;
    _dtime = spec && spec->dtime ? *spec->dtime : 0.5;
    _curDtime = _dtime;  // the first contact hurts at once
    _damage = param.damage;
    _state = STATE_NORMAL;
    _timer = 0;
    _fire = true;
    _focusObject = nullptr;

    const std::string head = spec && spec->head ? *spec->head : std::string();
    const std::string image = spec && spec->image ? *spec->image : std::string();
    // A missing picture name is only logged; the set-up goes on.
    if (head.empty() || image.empty())
        engine::log("[Laser:init]: 激光缺少图片 image = " + image + " head = " + head);

    _head = engine::Sprite::create("#" + head);
    addChild(_head, kHeadZ);
    // The head swells to 1.2 and shrinks back, half a second each way.
    _head->runAction(engine::repeatForever(
        engine::sequence({engine::scaleTo(0.5, 1.2f), engine::scaleTo(0.5, 1.0f)})));
    _tail = engine::Sprite::create("#" + head);
    _tail->setVisible(false);
    addChild(_tail, kHeadZ);

    // The stencil starts with no size, so none of the strip shows until setSize() widens it.
    _stencil = engine::makeRef<engine::ColorLayer>(engine::Rgba8{255, 255, 255, 255}, 0.f, 0.f);
    // The anchor is on the owner's side, so a wider stencil grows away from the owner: from its
    // left edge for a hero, from its right edge otherwise.
    _stencil->setAnchorPoint({_factor > 0 ? 0.f : 1.f, 0.5f});
    _stencil->setPosition(0, 0);
    auto clip = engine::ClippingNode::create(_stencil);
    _clip = clip.get();
    _appearance = clip;
    addChild(clip);
    buildTiles(image);

    // The height is read after buildTiles(), which measures the picture. The width follows the
    // beam's length each frame.
    _height = _cheight = _imageSize ? _imageSize->height : 0;
    _init = true;
}

// Tiles are laid outward from the middle of the beam's full span, in the laser's own coordinates.
// With a screen of 1000 and a step of 200, a hero's beam gets 500, then 700 and 300, 900 and 100,
// 1100 and -100, and a last one at 1300.
void Laser::buildTiles(const std::string& image) {
    auto first = engine::Sprite::create("#" + image);
    const double w = first->contentSize().width;
    const double step = w - IMAGE_OVERLAP;
    _imageSize = first->contentSize();
    const double sw = screenWidth();
    const double s = _factor > 0 ? sw / 2 : -sw / 2;
    const double limit = _factor > 0 ? sw : 0;
    first->setPosition(static_cast<float>(s), 0);
    _clip->addChild(first);
    _imageList.push_back(first);
    // A frame no wider than the overlap would never reach the limit: one tile is all it gets.
    if (step <= 0) return;
    double e = s;
    bool mirror = true;  // the first tile was laid with the flag off; it flips after each step
    auto lay = [&](double x) {
        auto t = engine::Sprite::create("#" + image);
        t->setPosition(static_cast<float>(x), 0);
        t->setFlipX(mirror);
        _clip->addChild(t);
        _imageList.push_back(t);
    };
    while (e < limit) {
        const double out = e + step;
        lay(out);
        lay(s - (out - s));
        e = out;
        mirror = !mirror;
    }
    // One more tile past the limit gives the strip a spare while it scrolls.
    lay(e + step);
}

// Also called by update() when a pause runs out; the zeroed timer begins a new burst.
void Laser::startFire() {
    _state = STATE_NORMAL;
    setVisible(true);
    _fire = true;
    _collisionable = true;
    _timer = 0;
}

// Clearing _fire makes update() return early, so the delay never runs out by itself and only
// startFire() lights the beam again.
void Laser::stopFire() {
    _state = STATE_DELAY;
    setVisible(false);
    _focusObject = nullptr;
    _fire = false;
    _collisionable = false;
    _timer = 0;
}

// Unlike stopFire() this leaves _fire on, so update() keeps counting and relights the beam after
// _edelay seconds.
void Laser::pause() {
    _state = STATE_DELAY;
    setVisible(false);
    _focusObject = nullptr;
    _collisionable = false;
    _timer = 0;
}

void Laser::onOwnerRemoved() {
    _ownerRemoved = true;
    _focusObject = nullptr;
    // The owner goes back to the pool and may live again as another fighter: not followed.
    _owner = nullptr;
}

void Laser::forceRemove() {
    Object::forceRemove();
    setVisible(false);
    _focusObject = nullptr;
    _collisionable = false;
    if (_owner) {
        // The owner is told once: with _owner cleared, onRecycle() does not release the laser
        // again.
        _owner->releaseLaser(this);
        _owner = nullptr;
    }
}

// The interval belongs to the beam, not to a target. With 0.5 seconds, a second target asking in
// the same frame gets false, and the next true answer comes after updates have added 0.5 seconds.
bool Laser::damageTick() {
    if (_curDtime < _dtime || _state != STATE_NORMAL) return false;
    _curDtime = 0;
    return true;
}

// Needs an owner. A hero at 200 with an offset of 50 and a target at 700 gives 450; without a
// target the beam runs to the screen's edge. The target is used up here, so a contact must name it
// again for the next frame.
double Laser::getLength(bool& onTarget) {
    double end = _factor > 0 ? screenWidth() : 0;
    onTarget = _focusObject != nullptr;
    if (_focusObject) {
        end = _focusObject->_x + _focusObject->_cx;
        _focusObject = nullptr;
    }
    return std::max(0.0, (end - (_owner->_x + _offsetX)) * _factor);
}

void Laser::setSize(double length, bool onTarget) {
    _stencil->setContentSize({static_cast<float>(length), static_cast<float>(_height)});
    _tail->setVisible(onTarget);
    if (onTarget) _tail->setPosition(static_cast<float>(_factor * length), 0);
    _width = _cwidth = length;
    // The box offset is half the length along the beam: a length of 400 to the left gives -200.
    _cx = _factor * length / 2;
    _cy = 0;
}

void Laser::scrollTiles(double dt) {
    if (_imageList.empty() || !_imageSize) return;
    const double w = _imageSize->width;
    const float dx = static_cast<float>(dt * _imageSpeed * _factor);
    engine::Sprite* left = nullptr;
    engine::Sprite* right = nullptr;
    for (auto& t : _imageList) {
        t->setPosition(t->positionX() + dx, 0);
        if (!left || t->positionX() < left->positionX()) left = t.get();
        if (!right || t->positionX() > right->positionX()) right = t.get();
    }
    const double sw = screenWidth();
    // A tile that has left the far end moves one step behind the tile at the other end, which
    // keeps the overlap. With a screen of 1000 and a tile 210 wide, a hero's tile is moved once it
    // reaches 1105. At most one tile moves per frame.
    if (_factor > 0) {
        if (right->positionX() >= sw + w / 2)
            right->setPosition(static_cast<float>(left->positionX() - w + IMAGE_OVERLAP), 0);
    } else {
        if (left->positionX() < -(sw + w / 2))
            left->setPosition(static_cast<float>(right->positionX() + w - IMAGE_OVERLAP), 0);
    }
}

void Laser::checkCollision() {
    if (!g_gameLayer || !canCollide()) return;
    ObjectList& list = _factor > 0 ? g_gameLayer->_enemyList : g_gameLayer->_heroList;
    const ObjectBox me = collisionBox();
    list.forEach([&](Object* o) {
        if (!o->canCollide()) return;
        const ObjectBox b = o->collisionBox();
        // The comparisons are strict, so boxes that only share an edge count as touching.
        if (me.x > b.x + b.width || me.x + me.width < b.x || me.y > b.y + b.height ||
            me.y + me.height < b.y)
            return;
        // The beam notes its target first, while the target is still in the list; the target's own
        // answer may then send it to the pool.
        onCollision(o);
        if (o->onCollision(this)) {
            list.remove(o);
            if (g_gameLayer->_objectPool) g_gameLayer->_objectPool->recycleObject(o);
        }
    });
}

bool Laser::update(double dt) {
    // Forced out, or the owner is gone: nothing more shines or hurts before the pool takes it.
    // A laser without an owner (never set up with one) has nothing to follow and goes too.
    if (!_owner || _forceRemove || _ownerRemoved) return true;
    if (!_fire) return false;
    _timer += dt;
    _curDtime += dt;
    if (_state == STATE_NORMAL) {
        // Without a delay the beam never pauses. With _time 2 and _edelay 1 it shines for two
        // seconds and hides for one.
        if (_timer >= _time && _edelay > 0) pause();
    } else if (_state == STATE_DELAY) {
        if (_timer >= _edelay) startFire();
    }
    // Tested after the switch above, so a beam relit in this frame is also sized and placed in it.
    if (_state == STATE_DELAY) return false;

    bool onTarget = false;
    // Length, size and position come before the collision pass, which reads the box they set.
    const double length = getLength(onTarget);
    setSize(length, onTarget);
    setPosition(_owner->_x + _offsetX, _owner->_y + _offsetY);
    // A beam whose start lies past the screen's edge has no length: nothing shows, nothing is
    // hurt (its empty box at the origin would still touch a target there).
    const bool shown = length > 0 || onTarget;
    setVisible(shown);
    if (!shown) return false;
    scrollTiles(dt);
    if (CHECK_COLLISION) checkCollision();
    return false;
}

bool Laser::onCollision(Object* other) {
    // Keeps the target nearest the beam's start. To the right, 500 replaces 600; to the left, 400
    // replaces 300.
    if (!_focusObject || _factor * (other->_x - _focusObject->_x) < 0) _focusObject = other;
    return false;
}

void Laser::onRecycle() {
    engine::log("[Laser:onRecycle]:============");
    Object::onRecycle();
    if (_owner) _owner->releaseLaser(this);
    _owner = nullptr;
    if (_clip) {
        _clip->removeAllChildren();
        _clip->removeFromParent();
        _clip = nullptr;
    }
    _appearance = nullptr;
    _stencil = nullptr;
    _imageList.clear();
    _imageSize.reset();
    // A flag left set would end the next life at its first update.
    _ownerRemoved = false;
    _focusObject = nullptr;
    if (_head) _head->removeFromParent();
    if (_tail) _tail->removeFromParent();
    _head = nullptr;
    _tail = nullptr;
}

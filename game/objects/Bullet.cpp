// Bullets: set-up, the per-frame ease, homing, splitting and trails, and the recycle step.
#include "objects/Bullet.h"

#include <cmath>

#include "ObjectPool.h"
#include "ResourcePool.h"
#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "layers/GameLayer.h"
#include "objects/Hero.h"

namespace {
// Specs give angles in degrees, while _speed.radian and param.radian are in radians.
constexpr double kDegToRad = M_PI / 180.0;
constexpr int kSpinTag = 0x5b1;
}  // namespace

Bullet::Bullet() {
    _ready = true;
    initBullet();
    // Room for a piercing bullet's hits, made with the pool rather than at the first hit.
    _lastCheckObject.reserve(4);
}

// Makes the one sprite that the bullet keeps through all its reuses; init later only changes its
// frame. Until then the sizes are those of the default picture.
void Bullet::initBullet() {
    _objectType = OBJECT_TYPE_BULELT;
    engine::RefPtr<engine::Sprite> s =
        engine::Sprite::create(std::string(OBJECT_DEFAULT_APPEARANCE));
    _appearance = s;
    addChild(s);
    engine::Size sz = s->contentSize();
    _width = _cwidth = sz.width;
    _height = _cheight = sz.height;
    _cx = _cy = 0;
}

// The cast holds only while _appearance is the sprite made in initBullet.
engine::Sprite* Bullet::sprite() const { return static_cast<engine::Sprite*>(_appearance.get()); }

// Reads its settings from the param for a split-off child or when there is no spec, and from the
// spec otherwise. A child gets no piercing, homing, ease or particle effects. The split, follow
// and ease pointers lead into the spec's data without a copy, so that data must outlive the
// bullet's flight.
void Bullet::init(const BulletInitParam& param) {
    _ownerType = param.owner;
    _damage = param.damage;
    const BulletSpec* spec = param.spec;
    double speed = 0;
    double rotate = 0;
    const std::string* image = nullptr;
    const std::vector<BulletEffect>* effects = nullptr;
    if (param.child || !spec) {
        _pass = false;
        _split = param.split;
        _follow = nullptr;
        _ease = nullptr;
        speed = param.speed;
        rotate = param.rotate;
        image = param.image;
    } else {
        _pass = spec->pass;
        _split = spec->split.empty() ? nullptr : &spec->split;
        _follow = spec->follow ? &*spec->follow : nullptr;
        _ease = spec->ease ? &*spec->ease : nullptr;
        speed = spec->speed.value_or(0);
        rotate = spec->rotate;
        image = spec->image ? &*spec->image : nullptr;
        effects = &spec->effect;
    }
    // _splitLevel counts from 1 and must be set before init: level 2 of 3 stages takes its time
    // from element 1.
    if (_split) {
        if (_splitLevel >= 1 && _splitLevel <= static_cast<int>(_split->size()))
            _cutSplitTime = (*_split)[_splitLevel - 1].time;
        else
            _split = nullptr;  // a bullet given stages but no level to break by never splits
    }
    if (USE_APPEARANCE) initAppearance(image, rotate, effects);
    setSpeed(speed, param.radian);
    _init = true;
    debugDraw();
}

void Bullet::initAppearance(const std::string* image, double rotate,
                            const std::vector<BulletEffect>* effects) {
    // Copied, because a child may be handed a pointer to its parent's _image, and the parent is
    // removed right after the split.
    _image = image ? *image : std::string();
    _resId = _image;
    engine::Sprite* s = sprite();
    if (s) {
        if (image)
            s->setFrame(*image);
        else
            s->setFrame(OBJECT_DEFAULT_APPEARANCE);
        engine::Size sz = s->contentSize();
        _width = _cwidth = sz.width;
        _height = _cheight = sz.height;
        // The rate is in degrees per second, so 90 is a quarter turn each second; 0 or less gives
        // no spin.
        if (rotate > 0) {
            auto spin = engine::repeatForever(engine::rotateBy(1.0, static_cast<float>(rotate)));
            spin->setTag(kSpinTag);
            s->runAction(spin);
        }
    }
    if (effects && USE_PARTICLE && g_resourcePool) {
        for (const BulletEffect& e : *effects) {
            if (e.type != "particle") continue;
            engine::ParticleSystem* p = g_resourcePool->getParticle(e.plist);
            // On a miss the effect is added to the pool and asked for once more; if that fails
            // too, the bullet flies without it.
            if (!p) {
                g_resourcePool->addParticle(e.image, e.plist);
                p = g_resourcePool->getParticle(e.plist);
            }
            if (!p) continue;
            p->setPosition(static_cast<float>(_x), static_cast<float>(_y));
            _effectParticle.push_back(p);
        }
    }
}

// The base update runs first, then ease, homing and split adjust the bullet. A true result tells
// the caller that the bullet is done, by its own removal or by the base's verdict.
bool Bullet::update(double dt) {
    bool out = Object::update(dt);
    if (_ease) {
        // The speed moves by aspeed each second and stops at espeed: from 200 with aspeed 100 and
        // espeed 250 it reaches the limit after half a second.
        double v = _speed.value + _ease->aspeed * dt;
        if ((_ease->aspeed > 0 && v > _ease->espeed) || (_ease->aspeed < 0 && v < _ease->espeed))
            v = _ease->espeed;
        setSpeed(v, _speed.radian);
    }
    if (_follow) {
        // The heading turns at aspeed until it passes eangle, then the bullet aims once at a
        // target and flies 1.5 times as fast. From 0 degrees at 90 a second with eangle 180 that
        // comes after about two seconds. Without a target it keeps the heading it has reached.
        double heading = _speed.radian + _follow->aspeed * kDegToRad * dt;
        double end = _follow->eangle * kDegToRad;
        if ((_follow->aspeed > 0 && heading > end) || (_follow->aspeed < 0 && heading < end)) {
            Object* target = nullptr;
            if (g_gameLayer)
                target = _ownerType == OBJECT_TYPE_HERO ? g_gameLayer->getRandomEnemy()
                                                        : static_cast<Object*>(g_gameLayer->_hero);
            if (target) heading = std::atan2(target->_y - _y, target->_x - _x);
            // Cleared so that the aim and the speed-up happen only once.
            _follow = nullptr;
            setSpeed(_speed.value * 1.5, heading);
        } else {
            setSpeed(_speed.value, heading);
        }
    }
    if (_split) {
        _cutSplitTime -= dt;
        if (_cutSplitTime <= 0) {
            createBreak();
            forceRemove();
        }
    }
    for (engine::ParticleSystem* p : _effectParticle)
        p->setPosition(static_cast<float>(_x), static_cast<float>(_y));
    return _forceRemove || out;
}

// Replaces the bullet by a fan of stage.line children centred on its heading, or on the target if
// the stage locks. The caller removes the parent afterwards.
void Bullet::createBreak() {
    if (!g_gameLayer || !_split) return;
    const int level = _splitLevel;
    const std::vector<SplitStage>* stages = _split;
    const SplitStage& stage = (*stages)[level - 1];
    const bool last = level >= static_cast<int>(stages->size());
    Object* target = nullptr;
    if (stage.lock)
        target = _ownerType == OBJECT_TYPE_HERO ? g_gameLayer->getMinXEnemy()
                                                : static_cast<Object*>(g_gameLayer->_hero);
    for (int i = 1; i <= stage.line; ++i) {
        // Spreads the children evenly about the middle: 3 at angle 10 give -10, 0 and 10 degrees,
        // 4 give -15, -5, 5 and 15.
        double offset = (i - (stage.line + 1) / 2.0) * stage.angle;
        double heading = offset * kDegToRad + _speed.radian;
        auto* b = static_cast<Bullet*>(g_gameLayer->_objectPool->getObject(OBJECT_TYPE_BULELT));
        if (!b) return;
        b->setPosition(_x, _y);
        BulletInitParam p;
        p.child = true;
        p.owner = _ownerType;
        p.speed = stage.speed ? *stage.speed : _speed.value;
        p.damage = _damage;
        p.image = stage.image ? &*stage.image : (_image.empty() ? nullptr : &_image);
        p.rotate = stage.rotate;
        // Children of the last stage get no stages and so do not split again.
        if (!last) {
            p.split = stages;
            b->_splitLevel = level + 1;
        }
        // The parent's heading cancels out, leaving the fan offset around the line to the target:
        // an offset of 10 degrees with the target at 30 gives 40.
        if (target) heading += std::atan2(target->_y - _y, target->_x - _x) - _speed.radian;
        p.radian = heading;
        b->init(p);
        g_gameLayer->bulletList(_ownerType).push_back(b);
    }
}

// A piercing bullet answers false, any other true.
bool Bullet::onCollision(Object*) { return !_pass; }

// Clears what init does not set itself, above all _splitLevel, which a reused bullet would
// otherwise carry into its next init.
void Bullet::onRecycle() {
    Object::onRecycle();
    stopAllActions();
    if (engine::Sprite* s = sprite()) {
        s->stopAllActions();
        // A reused bullet must never show the previous spin angle.
        s->setRotation(0);
    }
    _rotation = 0;
    engine::Node::setRotation(0);
    _lastCheckObject.clear();
    // The particles go back to their pool and the list is emptied, or the next flight would drag
    // along effects that belong to another bullet.
    for (engine::ParticleSystem* p : _effectParticle) {
        if (g_resourcePool) g_resourcePool->recycleParticle(p);
    }
    _effectParticle.clear();
    _split = nullptr;
    _splitLevel = 0;
    _follow = nullptr;
    _ease = nullptr;
}

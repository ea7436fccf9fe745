// Fighter set-up, look, damage, firing (track compilation and the per-frame firing step) and
// movement paths.
#include "objects/Fighter.h"

#include <cmath>

#include "ObjectPool.h"
#include "ResourcePool.h"
#include "SoundManager.h"
#include "data/StatisticsTables.h"
#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/skeleton/Armature.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "objects/Bullet.h"
#include "objects/Enemy.h"
#include "objects/Hero.h"
#include "objects/Laser.h"

namespace {

// Runs a fighter from set-up to its return to the pool. init() turns table values and a resource
// into hit points, an armature and scaled boxes, while addBulletTrack() and addPath() hand over
// what it will shoot and fly. update() then advances the path before the guns, so a segment that
// switches firing on takes effect in that same frame. Guns work on compiled entries with their own
// timers, which end in bullets or beams taken from the layer's pool. onRecycle() undoes this state
// and keeps the track storage for the object's next life.
constexpr double kDegToRad = M_PI / 180.0;
// About half a frame at 60 frames per second: an entry whose start offset is this close to
// zero has started.
constexpr double kStartedDelay = 0.00833;

}  // namespace

namespace {

// What monster and role rows share.
template <typename Row>
FighterStats commonStats(const Row& row) {
    // Fields that one kind of row lacks keep their defaults here; the two from() overloads fill in
    // their own extras afterwards.
    FighterStats s;
    s.hp = row.hp;
    s.atk = row.atk;
    s.scaleX = row.scaleX;
    s.scaleY = row.scaleY;
    s.skin = row.skin;
    return s;
}

}  // namespace

FighterStats FighterStats::from(const MonsterRow& row) {
    FighterStats s = commonStats(row);
    // Enemy::init reads both of these: the jewel set names the death drops and crashAtk becomes
    // the crash damage.
    s.jewel = row.jewel;
    s.crashAtk = row.crashAtk;
    return s;
}

FighterStats FighterStats::from(const RoleRow& row) {
    FighterStats s = commonStats(row);
    s.wingresID = row.wingresID;
    return s;
}

Fighter::Fighter() { initFighter(); }

Fighter::~Fighter() {
    // A pooled armature may outlive this fighter: its callback must not.
    if (engine::Armature* a = armature()) a->setCompleteCallback(nullptr);
}

engine::Armature* Fighter::armature() const {
    // Gives null both when there is no look and when the look is some other kind of node, so
    // callers have to test the result.
    return dynamic_cast<engine::Armature*>(_appearance.get());
}

void Fighter::playMovement(const std::string& name, std::optional<bool> loop) {
    engine::Armature* a = armature();
    if (!a) return;
    engine::PlayMode mode = engine::PlayMode::FileDefault;
    // Without a loop argument the mode stays FileDefault, which leaves the choice to the animation
    // data.
    if (loop) mode = *loop ? engine::PlayMode::Looped : engine::PlayMode::Once;
    a->play(name, mode);
}

// Sets up one life. The scale comes first because the boxes are computed from it, and the look
// must be in _appearance before setSkin() and playMovement(), which reach it through armature().
// Tracks and paths are left alone, so they may be given before this call.
void Fighter::init(const FighterInitParam& param) {
    const FighterResource* res = param.res;
    if (param.subType) {
        _objectSubType = *param.subType;
        if (_objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS)
            _hpBarNum = param.hpbar ? *param.hpbar : DEFAULT_BOSS_HP_BAR;
    }
    _hp = param.data.hp;
    _maxHp = _hp;
    _damage = param.data.atk;
    // Without a resource the hit points and attack are already set, but look, boxes and shoot
    // points stay as they were.
    if (!res) {
        engine::log("[Fighter:init]: no fighter resource");
        return;
    }
    _resId = res->id;
    _shootPosDefault = &res->shootPos;
    _animation = &res->animation;
    if (param.data.scaleX) setScaleX(*param.data.scaleX);
    if (param.data.scaleY) setScaleY(*param.data.scaleY);
    double sx = _scale.x, sy = _scale.y;

    // Enemies are set up all battle long: their armatures are the battle pool's.
    giveBackLook(_appearance);
    engine::RefPtr<engine::Armature> look = takeArmature(res->armature);
    _appearance = look;
    if (!param.data.skin.empty() && param.data.skin != "null") setSkin(param.data.skin);
    playMovement(res->animation.default_, true);
    _curAnimation = res->animation.default_;

    // Sizes use the absolute scale while the centre offsets below keep its sign, so a mirrored
    // fighter has its box on the other side. With scale.x -0.5, a collision box at x 30 and 80
    // wide gives _cx -15 and _cwidth 40.
    _width = res->boundingbox.width * std::fabs(sx);
    _height = res->boundingbox.height * std::fabs(sy);
    if (look) {
        // The look is a child and takes on the node's scale, so its position is given unscaled,
        // unlike the box fields.
        look->setPosition(res->boundingbox.x, res->boundingbox.y);
        addChild(look);
    }
    _cx = res->collisionbox.x * sx;
    _cy = res->collisionbox.y * sy;
    _cwidth = res->collisionbox.width * std::fabs(sx);
    _cheight = res->collisionbox.height * std::fabs(sy);

    if (look) {
        // A plain pointer keeps the callback small (no allocation per spawn or per call); the
        // armature drops it when it goes back to the pool or this fighter dies.
        look->setCompleteCallback([this](engine::Armature*, const std::string& name) {
            animationEvent(name, true);
        });
    }
    // A position counts when both coordinates are given; with one alone the fighter stays where it
    // was placed before.
    if (param.x && param.y) setPosition(*param.x, *param.y);
    _hurtEffect = false;
    _hurtable = true;
    debugDraw();
}

void Fighter::animationEvent(const std::string& movement, bool complete) {
    if (!complete || !_animation) return;
    // The default movement needs no follow-up; without this test its own completion would start it
    // again. Other movements, such as a shot, fall back to the default here, and resetting
    // _curAnimation lets updateFire() play the shot anew.
    if (movement == _animation->default_) return;
    playMovement(_animation->default_, true);
    _curAnimation = _animation->default_;
}

void Fighter::setSkin(const std::string& skin) {
    engine::log("[Fighter:setSkin]: ", _resId, skin);
    const FighterResource* res = FighterDefine::find(_resId);
    // With no resource the iterator is a blank value; the next test checks res first and so never
    // compares it.
    auto it = res ? res->skins.find(skin) : decltype(res->skins.end()){};
    if (!res || it == res->skins.end()) {
        engine::log("[Fighter:setSkin]: 骨骼动画不支持该皮肤");
        return;
    }
    engine::Armature* a = armature();
    if (!a) return;
    for (const auto& [boneName, frame] : it->second.bones) {
        engine::Bone* bone = a->bone(boneName);
        if (!bone) continue;
        // The skin's frame goes into display slot 1 and is then shown, so slot 0 is not written.
        // Bones that this armature lacks are skipped.
        bone->addDisplay(engine::FrameCache::instance().frame(frame), 1);
        bone->changeDisplay(1);
    }
}

void Fighter::setScaleX(double s) {
    engine::Node::setScaleX(static_cast<float>(s));
    // The scale is kept twice: the node draws with its own, while shoot points and boxes are
    // computed from _scale. Changing it after init() does not recompute the box sizes.
    _scale.x = static_cast<float>(s);
}

void Fighter::setScaleY(double s) {
    engine::Node::setScaleY(static_cast<float>(s));
    _scale.y = static_cast<float>(s);
}

void Fighter::setScale(double s) {
    engine::Node::setScale(static_cast<float>(s));
    _scale = {static_cast<float>(s), static_cast<float>(s)};
}

void Fighter::onAddBuffer(int bufferId, bool) {
    engine::log("[Fighter:onAddBuffer]:bufferId = " + std::to_string(bufferId));
}

void Fighter::onRemoveBuffer(int bufferId) {
    engine::log("[Fighter:onRemoveBuffer]:bufferId = " + std::to_string(bufferId));
}

// Returns whether the fighter has no hit points left. A fighter that cannot be hurt loses nothing
// and answers false. Without a given point, the damage shows at the collision centre.
bool Fighter::onDamage(double damage, std::optional<double> cx, std::optional<double> cy) {
    if (!_hurtable) return false;
    _hp -= damage;
    double px = cx ? *cx : _x + _cx;
    double py = cy ? *cy : _y + _cy;
    if (g_gameLayer) g_gameLayer->showDamage(this, damage, px, py);
    // Clamped after the number is shown, so a hit of 50 on 20 remaining points still displays 50,
    // while the bars get 0.
    _hp = max(_hp, 0.0);
    // A fighter without hit points shows an empty bar instead of dividing by zero.
    double percent = _maxHp > 0 ? _hp / _maxHp * 100 : 0;
    if (_objectType == OBJECT_TYPE_ENEMY) {
        auto* enemy = static_cast<Enemy*>(this);
        if (_objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS) {
            if (g_controlLayer) g_controlLayer->updateBossHpBar(_maxHp, _hp, _hpBarNum);
            // The _angry flag, set by onAngry(), keeps later hits from starting it again. A single
            // hit from above half to zero also gets here, which is why endAngry() checks the hit
            // points before it switches anything on.
            if (!enemy->_angry && percent <= 50) enemy->onAngry();
        } else {
            if (g_sm) g_sm->playSound("bullet1");
            enemy->setHpPercent(percent);
        }
    } else if (_objectType == OBJECT_TYPE_HERO) {
        if (g_controlLayer) g_controlLayer->updateHp(percent);
        if (g_gameLayer) g_gameLayer->onHeroDamage();
    }
    return _hp <= 0;
}

void Fighter::onRecycle() {
    Object::onRecycle();
    _ready = false;
    // Must come before the laser list is emptied below, since it switches off the beams through
    // that list.
    stopFire();
    while (!_bulletTrack.empty()) {
        // Moving the whole map node keeps its allocation, and clear() keeps the vector's capacity,
        // so addBulletTrack() can refill it in the next life.
        _spareTracks.push_back(_bulletTrack.extract(_bulletTrack.begin()));
        _spareTracks.back().mapped().clear();
    }
    _pathInfo = PathInfo{};
    _shootPosDefault = nullptr;
    _shootPosAdd.clear();
    setScale(1);
    // The callback holds a plain pointer to this fighter, so it is dropped before the armature
    // goes back and can be taken by another.
    if (engine::Armature* a = armature()) a->setCompleteCallback(nullptr);
    giveBackLook(_appearance);
    std::vector<Laser*> lasers;
    // The loop runs over a local copy because releaseLaser() erases from _laserList; the list may
    // then change during these calls without upsetting the iteration.
    lasers.swap(_laserList);
    for (Laser* l : lasers) l->onOwnerRemoved();
}

// Stores the pointer without taking ownership: the point must live until the fighter is recycled.
// A second point under the same name replaces the first.
void Fighter::addShootPos(const std::string& name, ShootPoint* pos) { _shootPosAdd[name] = pos; }

void Fighter::addPath(const MovePath* path, std::optional<double> delay) {
    // A fresh PathInfo drops all progress, so the new path begins at its first segment. A null
    // path simply ends the steering, and the current speed stays.
    _pathInfo = PathInfo{};
    _pathInfo.movePath = path;
    _pathInfo.curDelay = delay;
    if (path && path->loop) {
        _pathInfo.loop = path->loop;
        _pathInfo.curLoopTime = 0;
    }
}

// Compiles a track into entries that take turns in one shared cycle. Take A with 3 shots 0.2 s
// apart and edelay 1, then B with 2 shots 0.5 s apart and edelay 0.4. They last 1.6 s and 1.4 s,
// so the cycle is 3 s and B starts after a delay of 1.6 s.
void Fighter::addBulletTrack(const std::string& shootPos, const BulletTrack* track,
                             const std::string& trackId) {
    if (!track) {
        engine::log("[Fighter:addBulletTrack]: 弹幕不存在 trackId = " + trackId);
        return;
    }
    // A track of an earlier life, with its storage, or else a new one.
    TrackMap::node_type node;
    if (_spareTracks.empty()) {
        TrackMap made;
        // A map node cannot be built directly, so one is made in a temporary map and extracted
        // from it.
        node = made.extract(made.try_emplace(std::string()).first);
    } else {
        node = std::move(_spareTracks.back());
        _spareTracks.pop_back();
    }
    std::vector<CompiledTrackEntry>& entries = node.mapped();
    entries.reserve(track->size());
    double cycle = 0;
    for (const TrackEntry& e : *track) {
        // Ignored entries add no time to the cycle either.
        if (e.direction.isIgnored()) continue;
        CompiledTrackEntry c;
        c.x = e.x;
        c.y = e.y;
        c.line = e.line;
        c.space = e.space;
        c.time = e.time;
        c.edelay = e.edelay;
        // Points into the caller's track, as does the animation below, so the track must outlive
        // the compiled entries.
        c.bullet = &e.bullet;
        c.shootPos = shootPos;
        c.running = true;
        // A laser entry stays out of the cycle: it takes no start offset and does not push later
        // entries back.
        if (e.direction.isLaser()) {
            c.laser = true;
        } else {
            c.direction = limitAngle(e.direction.degrees());
            c.angle = limitAngle(e.angle);
            c.count = e.count;
            c.animation = e.animation ? &*e.animation : nullptr;
            c.delay = cycle;
            cycle += e.count * e.time + e.edelay;
        }
        entries.push_back(std::move(c));
    }
    for (auto& c : entries) {
        // Needs the complete cycle, hence a second pass. It is the pause after an entry's own
        // shots: in the 3 s example A waits 2.4 s and B 2 s, which keeps them in step.
        if (!c.laser) c.interval = cycle - c.count * c.time;
    }
    std::string& key = node.key();
    key = trackId;
    // Inserting a node under a taken key would fail and lose the track, so digits are appended
    // until the key is free: a third "a" becomes "a12", after "a" and "a1".
    // changeBulletTrackState() matches the full key.
    for (int n = 1; _bulletTrack.count(key); ++n) key += std::to_string(n);
    _bulletTrack.insert(std::move(node));
}

void Fighter::changeBulletTrackState(const std::string& trackId, bool running) {
    auto it = _bulletTrack.find(trackId);
    if (it == _bulletTrack.end()) return;
    for (auto& e : it->second) {
        e.running = running;
        // A beam not created yet needs no call: updateFire() makes it once the entry is running.
        if (e.laser && e.laserObject) {
            if (running)
                e.laserObject->startFire();
            else
                e.laserObject->stopFire();
        }
    }
}

void Fighter::startFire() {
    _fire = true;
    // Only the beams of tracks that are switched on shine again: a hero keeps the beams of its
    // other fire-power levels switched off.
    for (Laser* l : _laserList)
        if (laserTrackRunning(l)) l->startFire();
}

bool Fighter::laserTrackRunning(const Laser* laser) const {
    for (const auto& [key, entries] : _bulletTrack)
        for (const auto& e : entries)
            if (e.laser && e.laserObject == laser) return e.running;
    // A beam that no entry refers to counts as switched on.
    return true;
}

void Fighter::stopFire() {
    _fire = false;
    for (Laser* l : _laserList) l->stopFire();
}

void Fighter::updateFire(double dt) {
    // A fighter whose firing was switched on by its path before it was set up has no look,
    // boxes or attack of its own yet: it does not fire.
    if (!_init) return;
    for (auto& [key, entries] : _bulletTrack) {
        for (auto& e : entries) {
            // The timers of an entry that is switched off stand still, so it later resumes where
            // it stopped.
            if (!e.running) continue;
            if (e.laser) {
                if (!e.create) createLaser(e);
                continue;
            }
            if (e.delay > kStartedDelay) {
                e.delay -= dt;
                continue;
            }
            // Shots are timed while no pause is pending. An entry fires at most once per frame,
            // and the time left over counts towards its next shot.
            if (e.curInterval <= 0) {
                e.curTime += dt;
                if (e.curTime >= e.time) {
                    if (_objectType != OBJECT_TYPE_HERO && _animation) {
                        const std::string& move = e.animation ? *e.animation : _animation->shoot;
                        // Comparing with the current movement keeps rapid fire from restarting the
                        // shooting animation at each shot; animationEvent() clears the way once it
                        // has finished.
                        if (!move.empty() && move != _curAnimation) {
                            _curAnimation = move;
                            playMovement(move, false);
                        }
                    }
                    bulletTrackFire(e);
                    e.curTime -= e.time;
                    // With a count of zero the pause never comes, and the entry keeps firing at
                    // its plain rate.
                    if (e.count > 0) {
                        ++e.curCount;
                        if (e.curCount >= e.count) {
                            e.curCount = 0;
                            // Added rather than assigned: if the last pause overran to -0.03, a
                            // 2.4 s pause becomes 2.37 s, so entries do not drift apart over many
                            // cycles.
                            e.curInterval += e.interval;
                        }
                    }
                }
            }
            if (e.curInterval > 0) e.curInterval -= dt;
        }
    }
}

std::vector<engine::Vec2> Fighter::debugShootPoints() const {
    std::vector<engine::Vec2> out;
    if (!_shootPosDefault) return out;
    for (const auto& [name, p] : *_shootPosDefault) out.push_back({p.x * _scale.x, p.y * _scale.y});
    return out;
}

// Returns the muzzle's offset from the fighter. The resource's own points win over added ones, and
// an unknown name leaves just the entry's offset. The signed scale is applied last: entry x 5 plus
// point x 40 at scale.x -0.5 gives -22.5.
engine::Vec2 Fighter::shootOrigin(const CompiledTrackEntry& entry) const {
    double ox = entry.x, oy = entry.y;
    bool found = false;
    if (_shootPosDefault) {
        auto it = _shootPosDefault->find(entry.shootPos);
        if (it != _shootPosDefault->end()) {
            ox += it->second.x;
            oy += it->second.y;
            found = true;
        }
    }
    if (!found) {
        auto it = _shootPosAdd.find(entry.shootPos);
        if (it != _shootPosAdd.end() && it->second) {
            ox += it->second->x;
            oy += it->second->y;
        }
    }
    if (_objectType == OBJECT_TYPE_HERO && entry.shootPos == "weapon") {
        engine::Vec2 g = gunOffset();
        ox += g.x;
        oy += g.y;
    }
    return {static_cast<float>(ox * _scale.x), static_cast<float>(oy * _scale.y)};
}

void Fighter::bulletTrackFire(CompiledTrackEntry& entry) {
    if (!g_gameLayer || !entry.bullet) return;
    engine::Vec2 origin = shootOrigin(entry);
    // A volley with both a spread angle and a spacing fires straight left or right: a direction of
    // 120 becomes 180, and 60 becomes 0. This overwrites the entry's direction for later volleys
    // too.
    if (entry.angle > 0 && entry.space > 0)
        entry.direction = (entry.direction > 90 && entry.direction < 270) ? 180 : 0;
    const bool snapped = entry.angle > 0 && entry.space > 0 && entry.direction == 180;
    const double ox = _x + origin.x, oy = _y + origin.y;

    Object* target = nullptr;
    if (entry.bullet->lock)
        target = _objectType == OBJECT_TYPE_HERO ? g_gameLayer->getMinXEnemy()
                                                 : static_cast<Object*>(g_gameLayer->_hero);
    int z = ZORDER_OBJECT_BULLET_ENEMY;
    if (_objectType == OBJECT_TYPE_HERO)
        z = ZORDER_OBJECT_BULLET_HERO;
    else if (_objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS)
        z = ZORDER_OBJECT_BULLET_BOSS;

    for (int i = 1; i <= entry.line; ++i) {
        // Centres the volley on the muzzle: three lines give m = -1, 0, 1 and four give -1.5,
        // -0.5, 0.5, 1.5.
        double m = i - (entry.line + 1) / 2.0;
        double sx = ox, sy = oy + m * entry.space;
        // Facing left, the angle is subtracted so that the fan still opens outwards. The line at m
        // = 1 starts at a larger y and heads for 170 degrees with a 10 degree spread, just as it
        // would take 10 degrees facing right.
        double deg = snapped ? 180 - m * entry.angle : entry.direction + m * entry.angle;
        double radian = deg * kDegToRad;
        auto* b = static_cast<Bullet*>(g_gameLayer->_objectPool->getObject(OBJECT_TYPE_BULELT));
        if (!b) return;
        b->setPosition(sx, sy);
        b->setLocalZOrder(z);
        // Swaps the entry's direction for the bearing from the muzzle to the target and keeps each
        // line's spread around it. One bearing serves the whole volley, so the fan keeps its
        // shape.
        if (target)
            radian += std::atan2(target->_y - oy, target->_x - ox) - entry.direction * kDegToRad;
        if (!entry.bullet->split.empty()) b->_splitLevel = 1;
        b->init(BulletInitParam{entry.bullet, radian, _damage, _objectType});
        g_gameLayer->bulletList(_objectType).push_back(b);
    }
}

void Fighter::createLaser(CompiledTrackEntry& entry) {
    // Set before anything can fail, so updateFire() tries this once per entry and not in each
    // frame.
    entry.create = true;
    if (!g_gameLayer || !entry.bullet) return;
    engine::Vec2 origin = shootOrigin(entry);
    for (int i = 1; i <= entry.line; ++i) {
        double m = i - (entry.line + 1) / 2.0;
        auto* l = static_cast<Laser*>(g_gameLayer->_objectPool->getObject(OBJECT_TYPE_LASER));
        if (!l) return;
        double offY = origin.y + m * entry.space;
        l->setPosition(_x + origin.x, _y + offY);
        LaserInitParam p;
        p.spec = entry.bullet;
        p.owner = this;
        p.offsetX = origin.x;
        p.offsetY = offY;
        p.time = entry.time;
        p.edelay = entry.edelay;
        p.damage = _damage;
        l->init(p);
        entry.laserObject = l;
        g_gameLayer->bulletList(_objectType).push_back(l);
        // The beam is now known to the layer's list and to this one, through which firing is
        // switched and the beam learns that its owner is gone.
        _laserList.push_back(l);
    }
}

// Forgets a beam in both places that point to it, so a later switch cannot reach a pooled object
// in other use. The entry's create flag stays set, so no new beam replaces it in this life.
void Fighter::releaseLaser(Laser* laser) {
    for (auto it = _laserList.begin(); it != _laserList.end(); ++it) {
        if (*it == laser) {
            _laserList.erase(it);
            break;
        }
    }
    for (auto& [key, entries] : _bulletTrack) {
        for (auto& e : entries) {
            if (e.laserObject == laser) e.laserObject = nullptr;
        }
    }
}

// Steps the path one state per frame: a segment is set up in one frame, runs from the next, may
// pause, and then ends. curPath is the 1-based number of the current segment, with 0 before the
// first.
void Fighter::updatePath(double dt) {
    PathInfo& p = _pathInfo;
    if (p.curDelay && *p.curDelay > 0) {
        *p.curDelay -= dt;
        return;
    }
    if (!p.movePath) return;
    const auto& segs = p.movePath->path;
    switch (p.pathState) {
        case PATH_STATE_INVALID:
        case PATH_STATE_END: {
            // Going back to si - 1 lets the increment below land on si. The loop's time is the
            // total number of passes: with 3, the counter reaches 1 and 2 and jumps back, then
            // reaches 3 and the path goes on.
            if (p.pathState == PATH_STATE_END && p.loop && p.curPath == p.loop->ei) {
                if (p.loop->time) {
                    ++p.curLoopTime;
                    if (p.curLoopTime < *p.loop->time) p.curPath = p.loop->si - 1;
                } else {
                    p.curPath = p.loop->si - 1;
                }
            }
            // Past the last segment nothing more is set, so the fighter keeps its last speed.
            if (p.curPath < static_cast<int>(segs.size())) {
                ++p.curPath;
                const PathSegment& s = segs[p.curPath - 1];
                p.timer = s.time;
                if (s.direction.isDegrees()) {
                    setSpeed(s.speed, s.direction.degrees() * kDegToRad, true);
                } else if (s.direction.isLock()) {
                    Object* hero = g_gameLayer ? g_gameLayer->_hero : nullptr;
                    // Aims at the hero's position at this moment and does not follow it
                    // afterwards. Without a hero the previous speed stays.
                    if (hero) setSpeed(s.speed, std::atan2(hero->_y - _y, hero->_x - _x), true);
                }
                p.pathState = PATH_STATE_BEGIN;
            }
            break;
        }
        case PATH_STATE_BEGIN: {
            const PathSegment& s = segs[p.curPath - 1];
            if (s.aspeed) setSpeed(_speed.value, _speed.radian + *s.aspeed * kDegToRad * dt, true);
            if (s.ease) {
                double v = _speed.value + s.ease->aspeed * dt;
                // Stops at the end speed from either side: at speed 100 with aspeed -50 and espeed
                // 60, one second would give 50 and is held at 60.
                if ((s.ease->aspeed > 0 && v > s.ease->espeed) ||
                    (s.ease->aspeed < 0 && v < s.ease->espeed))
                    v = s.ease->espeed;
                setSpeed(v, _speed.radian, true);
            }
            p.timer -= dt;
            if (p.timer < 0) {
                p.timer = 0;
                // Firing starts when the segment has run its time, before its delay, so the
                // fighter can shoot while it stands still.
                if (s.ready) startFire();
                if (s.delay) {
                    p.timer = *s.delay;
                    setSpeed(0, 0, true);
                    p.pathState = PATH_STATE_DELAY;
                } else {
                    p.pathState = PATH_STATE_END;
                }
            }
            break;
        }
        case PATH_STATE_DELAY:
            p.timer -= dt;
            if (p.timer < 0) {
                p.timer = 0;
                p.pathState = PATH_STATE_END;
            }
            break;
    }
}

bool Fighter::update(double dt) {
    bool out = Object::update(dt);
    updatePath(dt);
    if (_fire) updateFire(dt);
    // The base update's answer is passed on unchanged; neither path nor guns affect it.
    return out;
}

// The plain answer for fighters without contact rules of their own; Enemy overrides it.
bool Fighter::onCollision(Object*) { return true; }

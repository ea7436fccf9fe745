// The armed battle object: a skeletal look with optional skins, hit points and attack, named
// shoot positions, bullet tracks that fire on their own timing, a movement path and lasers.
// Hero and Enemy derive from it; no object is a plain Fighter.
//
// Contract:
// - init() builds the look and boxes from a FighterResource and a statistics row; it does not
//   set `_init` (the subclasses do, last).
// - Tracks are compiled by addBulletTrack() and fire only while `_fire` is on and the fighter
//   has been set up; a path runs from addPath() on, even before init().
// - startFire() lights again only the beams of laser entries that are switched on.
// - onRecycle() stops firing, empties tracks and path, resets the scale, drops the look and
//   tells every laser that its owner is gone.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/FighterDefine.h"
#include "data/PathDefine.h"
#include "data/TrackDefine.h"
#include "objects/Object.h"

class Laser;
struct MonsterRow;
struct RoleRow;

namespace engine {
class Armature;
}

// The statistics a fighter reads from its row (a monster row or a role row).
struct FighterStats {
    double hp = 0;
    double atk = 0;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    std::string skin;  // empty or "null": none
    // Enemy only: the jewel drop set and the crash damage dealt to the hero.
    std::string jewel;
    double crashAtk = 0;
    // Hero only: the FighterResource of its wings.
    std::string wingresID;

    static FighterStats from(const MonsterRow& row);
    static FighterStats from(const RoleRow& row);
};

// What a fighter's init() takes.
struct FighterInitParam {
    const FighterResource* res = nullptr;
    FighterStats data;
    std::optional<int> subType;
    std::optional<int> hpbar;
    std::optional<double> x;
    std::optional<double> y;
    // Enemy only.
    std::string drop;
    std::optional<int> level;
};

// A shoot position that its owner may move later (the hero's wings move theirs).
struct ShootPoint {
    double x = 0;
    double y = 0;
};

// One compiled track entry: the table's entry with its defaults applied plus its timers.
struct CompiledTrackEntry {
    bool laser = false;
    double x = 0;
    double y = 0;
    double direction = 0;  // degrees in [0, 360); unused by a laser entry
    int line = 1;
    double space = 0;
    double angle = 0;  // degrees in [0, 360)
    int count = 1;
    double time = 1;
    double edelay = 0;
    const std::string* animation = nullptr;  // the table's movement name, or none
    const BulletSpec* bullet = nullptr;      // shared, read-only
    std::string shootPos;
    bool running = true;
    // bullet entries
    double delay = 0;
    double interval = 0;
    double curTime = 0;
    int curCount = 0;
    double curInterval = 0;
    // laser entries
    bool create = false;
    Laser* laserObject = nullptr;  // the last laser made for it (the entry's `laser`)
};

enum PathState {
    PATH_STATE_INVALID = 0,
    PATH_STATE_BEGIN = 1,
    PATH_STATE_DELAY = 2,
    PATH_STATE_END = 3,
};

// The running movement path.
struct PathInfo {
    const MovePath* movePath = nullptr;  // none: no path installed
    int curPath = 0;
    double timer = 0;
    int pathState = PATH_STATE_INVALID;
    std::optional<double> curDelay;
    std::optional<PathLoop> loop;
    int curLoopTime = 0;
};

class Fighter : public Object {
public:
    Fighter();
    ~Fighter() override;

    void initFighter() {}
    virtual void init(const FighterInitParam& param);
    void setSkin(const std::string& skin);
    void setScaleX(double s);
    void setScaleY(double s);
    void setScale(double s);
    void onAddBuffer(int bufferId, bool exist);
    void onRemoveBuffer(int bufferId);
    // True when the hit points have reached 0. (cx, cy) is where the number shows.
    virtual bool onDamage(double damage, std::optional<double> cx = std::nullopt,
                          std::optional<double> cy = std::nullopt);
    void onRecycle() override;
    void addShootPos(const std::string& name, ShootPoint* pos);
    void addPath(const MovePath* path, std::optional<double> delay = std::nullopt);
    void addBulletTrack(const std::string& shootPos, const BulletTrack* track,
                        const std::string& trackId);
    void changeBulletTrackState(const std::string& trackId, bool running);
    virtual void startFire();
    virtual void stopFire();
    void updateFire(double dt);
    void bulletTrackFire(CompiledTrackEntry& entry);
    void createLaser(CompiledTrackEntry& entry);
    bool update(double dt) override;
    bool onCollision(Object* other) override;
    // The resource's shoot positions, at the fighter's scale.
    std::vector<engine::Vec2> debugShootPoints() const override;

    // The path step of one frame (inside update, after the move).
    void updatePath(double dt);
    // False when the laser was made by a laser entry that is switched off.
    bool laserTrackRunning(const Laser* laser) const;
    // A laser forced out while its owner lives is given up at once.
    void releaseLaser(Laser* laser);
    // The armature when the look is a skeleton.
    engine::Armature* armature() const;
    // Plays a movement; loop true, false, or the file's own setting when absent.
    void playMovement(const std::string& name, std::optional<bool> loop);

    int _bufferManageIndex = 0;
    const std::map<std::string, engine::Vec2, std::less<>>* _shootPosDefault = nullptr;
    std::map<std::string, ShootPoint*, std::less<>> _shootPosAdd;
    const FighterAnimation* _animation = nullptr;
    std::string _curAnimation;
    engine::Vec2 _scale{1, 1};
    bool _fire = false;
    double _maxHp = 0;
    double _hp = 0;
    double _damage = 0;
    bool _hurtEffect = false;
    bool _hurtable = true;
    using TrackMap = std::map<std::string, std::vector<CompiledTrackEntry>, std::less<>>;
    TrackMap _bulletTrack;
    // The tracks of earlier lives, kept with their storage and refilled by addBulletTrack, so
    // that a spawn allocates nothing for the tracks it is given.
    std::vector<TrackMap::node_type> _spareTracks;
    PathInfo _pathInfo;
    std::vector<Laser*> _laserList;
    int _hpBarNum = 0;

protected:
    // The origin of a volley relative to the fighter's centre, scale applied.
    engine::Vec2 shootOrigin(const CompiledTrackEntry& entry) const;
    // Hero: the gun offset added to the "weapon" position.
    virtual engine::Vec2 gunOffset() const { return {0, 0}; }
    // The movement event of the look: a finished non-default movement gives way to default.
    void animationEvent(const std::string& movement, bool complete);
};

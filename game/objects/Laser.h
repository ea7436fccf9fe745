// The pooled laser beam of a fighter's laser entry: a strip of scrolling tiles clipped to the
// beam's length, with a pulsing head at the origin and a tail where the beam ends on a target.
//
// Contract:
// - Made by the owner's createLaser() (already placed at the owner's centre plus the offsets),
//   then kept in the director's bullet list of the owner's type and in the owner's laser list.
// - A hero's beam points right, an enemy's left. Each update follows the owner, cuts the beam
//   at the nearest target met by the previous frame's pass, scrolls the tiles and runs the
//   beam's own collision pass against the other side (the director's pass skips lasers).
//   Targets removed by their handler go back to the pool at once. A beam of no length (its
//   start past the screen's edge, no target) is hidden and runs no collision pass.
// - While the owner fires, a beam with `_edelay` > 0 shines `_time` seconds and is dark
//   `_edelay` seconds in turn; with `_edelay` 0 it shines without pause.
// - Damage is applied by the target's handler through damageTick(): at most one tick per
//   `_dtime` seconds, and only while the beam shines; the first contact after init hurts at once.
// - update() answers true once the laser is forced out or its owner is gone; never by leaving
//   the screen, never by a collision. A laser forced out while its owner lives is given up by
//   the owner at once: the owner no longer switches it.
#pragma once

#include <optional>
#include <vector>

#include "data/TrackDefine.h"
#include "engine/core/Ref.h"
#include "objects/Object.h"

class Fighter;

namespace engine {
class ClippingNode;
class ColorLayer;
class Sprite;
}  // namespace engine

struct LaserInitParam {
    const BulletSpec* spec = nullptr;
    Fighter* owner = nullptr;
    double offsetX = 0;  // from the owner's centre
    double offsetY = 0;
    double time = 1;    // seconds of shine per burst
    double edelay = 0;  // dark seconds between bursts
    double damage = 0;
};

class Laser : public Object {
public:
    static constexpr int STATE_INVALID = 0;  // before the first init
    static constexpr int STATE_NORMAL = 1;   // shining
    static constexpr int STATE_DELAY = 2;    // dark
    // Neighbouring tiles overlap by this many units.
    static constexpr double IMAGE_OVERLAP = 5;

    Laser();

    void initLaser();
    void init(const LaserInitParam& param);
    // The owner's switch: on starts a new burst (shown, collidable); off hides the beam.
    void startFire();
    void stopFire();
    // The owner went back to the pool: the next update answers true.
    void onOwnerRemoved();
    // Forced out (the shield): hidden at once, given up by a living owner, gone at the next
    // update.
    void forceRemove() override;
    bool update(double dt) override;
    // Records the nearest target on the beam's origin side; never asks for removal.
    bool onCollision(Object* other) override;
    void onRecycle() override;

    // For the target's collision handler: true when a damage tick is due (the interval is
    // over and the beam shines); the interval then starts again. The target takes `_damage`.
    bool damageTick();
    // +1 for a hero's beam (right), -1 for an enemy's (left).
    double factor() const { return _factor; }

    Fighter* _owner = nullptr;
    engine::RefPtr<engine::ColorLayer> _stencil;
    double _offsetX = 0;
    double _offsetY = 0;
    double _imageSpeed = 0;
    std::optional<engine::Size> _imageSize;
    std::vector<engine::RefPtr<engine::Sprite>> _imageList;
    bool _ownerRemoved = false;
    double _time = 0;
    double _edelay = 0;
    double _dtime = 0;
    double _curDtime = 0;
    double _timer = 0;
    int _state = STATE_INVALID;
    double _damage = 0;
    Object* _focusObject = nullptr;
    engine::RefPtr<engine::Sprite> _head;
    engine::RefPtr<engine::Sprite> _tail;
    bool _fire = true;

private:
    // The beam's length this frame (the nearest target of the last pass, else the free end);
    // forgets the target. `onTarget` tells whether it ended on one.
    double getLength(bool& onTarget);
    void setSize(double length, bool onTarget);
    void buildTiles(const std::string& image);
    void scrollTiles(double dt);
    void checkCollision();
    void pause();

    double _factor = 1;
    engine::ClippingNode* _clip = nullptr;
};

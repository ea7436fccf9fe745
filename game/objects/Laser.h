// The pooled laser beam of a fighter's laser entry. Lasers sit in the director's bullet lists
// but test their own collisions; they leave when forced out or when their owner is gone.
#pragma once

#include "data/TrackDefine.h"
#include "objects/Object.h"

class Fighter;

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
    Laser();

    void initLaser();
    void init(const LaserInitParam& param);
    void startFire();
    void stopFire();
    // The owner went back to the pool: the next update answers true.
    void onOwnerRemoved();
    bool update(double dt) override;
    bool onCollision(Object* other) override;
    void onRecycle() override;

    Fighter* _owner = nullptr;
    bool _ownerRemoved = false;
    bool _fire = false;
    double _offsetX = 0;
    double _offsetY = 0;
    double _time = 1;
    double _edelay = 0;
    double _damage = 0;
    const BulletSpec* _spec = nullptr;
};

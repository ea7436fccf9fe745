// The pooled projectile: flies straight, may ease its speed, turn and home in once, break into
// fans in stages, pierce, spin its sprite and trail particle emitters.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "data/TrackDefine.h"
#include "objects/Object.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

// What a bullet's init takes: the shared spec and the per-shot values. A split child carries no
// spec of its own: it takes its look, speed and stages from its parent and neither pierces,
// homes, eases nor trails particles.
struct BulletInitParam {
    const BulletSpec* spec = nullptr;
    double radian = 0;
    double damage = 0;
    int owner = OBJECT_TYPE_INVALID;
    // split child
    bool child = false;
    const std::string* image = nullptr;
    double speed = 0;
    double rotate = 0;
    const std::vector<SplitStage>* split = nullptr;
};

class Bullet : public Object {
public:
    Bullet();

    void initBullet();
    void init(const BulletInitParam& param);
    bool update(double dt) override;
    bool onCollision(Object* other) override;
    void onRecycle() override;

    int _ownerType = OBJECT_TYPE_INVALID;
    double _damage = 0;
    bool _pass = false;
    // The enemies this bullet has hurt, so a piercing one hurts each once. A short list that
    // keeps its storage through recycling: hits allocate nothing once bullets have been used.
    std::vector<Object*> _lastCheckObject;
    bool hasHit(const Object* o) const {
        return std::find(_lastCheckObject.begin(), _lastCheckObject.end(), o) !=
               _lastCheckObject.end();
    }
    void markHit(Object* o) {
        if (!hasHit(o)) _lastCheckObject.push_back(o);
    }
    const std::vector<SplitStage>* _split = nullptr;
    int _splitLevel = 0;
    double _cutSplitTime = 0;
    const BulletFollow* _follow = nullptr;
    const BulletEase* _ease = nullptr;
    std::vector<engine::ParticleSystem*> _effectParticle;

private:
    void initAppearance(const std::string* image, double rotate,
                        const std::vector<BulletEffect>* effects);
    void createBreak();
    engine::Sprite* sprite() const;

    std::string _image;
};

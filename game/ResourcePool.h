// The battle's particle emitters, made on demand per particle file and reused: a free emitter
// is hidden and parked off screen, a taken one is shown and follows its bullet.
//
// Contract: every emitter is a child of g_gameLayer at ZORDER_OBJECT_EFFECT and is also held by
// the pool, so it outlives changes of its parent until removeAllResources() releases it.
// getParticle() hands an emitter out unchanged (not restarted). Beside the emitters it keeps a
// cache of frame animations by id, held until removeAllResources().
//
// It also keeps the looks that battle objects wear and give back many times a battle (the
// armatures of enemies and their auras, the looping pictures of pickups), so that spawning
// allocates nothing once the battle has made enough of them:
// - getArmature(name) answers an armature of that file as Armature::create makes it (no
//   movement, no callbacks, the file's displays); getPicture(animation) a sprite on the
//   animation's first frame, looping the animation from its start once it runs.
// - recycleLook() takes one back: out of its parent, its actions stopped, and reset (place,
//   scale, turn, colour, opacity, visibility, and for an armature the above) for the next
//   taker. A look the pool did not make is only taken out of its parent.
// - prepareArmatures / preparePictures make free looks ahead (a level's start does).
// - takeArmature / takePicture / giveBackLook go through g_resourcePool, or make and drop
//   looks directly when there is none (objects made outside a battle).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Ref.h"
#include "engine/render/Animation.h"
#include "engine/scene/Node.h"

namespace engine {
class Armature;
class ParticleSystem;
}  // namespace engine

class ResourcePool {
public:
    ResourcePool() = default;
    ~ResourcePool();

    // Makes one free emitter for the file, textured from the frame "#" + img.
    void addParticle(const std::string& img, const std::string& plist);
    // A free emitter of the file, now busy and shown, or nullptr.
    engine::ParticleSystem* getParticle(const std::string& id);
    void recycleParticle(engine::ParticleSystem* particle);
    // Releases every cached animation and every emitter (each taken from its parent first).
    void removeAllResources();

    // Holds the animation under the id (replacing what the id held).
    void addAnimationData(const std::string& id, engine::RefPtr<engine::Animation> data);
    // The animation held under the id, or nullptr with a log line.
    engine::Animation* getAnimationData(const std::string& id) const;

    engine::RefPtr<engine::Armature> getArmature(const std::string& name);
    // Makes free armatures of that name until the pool has `count` of them (a level's start
    // does, so that its waves find them made).
    void prepareArmatures(const std::string& name, size_t count);
    // The same for the pictures of an animation (nothing when it is missing).
    void preparePictures(const std::string& animation, size_t count);
    // nullptr (and one log line naming `who`) when the animation is missing or has no frames.
    engine::RefPtr<engine::Node> getPicture(const std::string& animation, const char* who);
    void recycleLook(engine::Node* look);
    // For tests: how many looks of a name the pool has made.
    size_t lookCount(const std::string& name) const;

    // For tests: how many emitters a file has, and how many are busy.
    size_t emitterCount(const std::string& id) const;
    size_t busyCount(const std::string& id) const;

private:
    struct Emitter {
        engine::RefPtr<engine::ParticleSystem> system;
        bool busy = false;
    };
    void park(engine::ParticleSystem* p) const;
    struct Look {
        engine::RefPtr<engine::Node> node;
        engine::RefPtr<engine::Action> loop;  // a picture's animation, restarted on reuse
        engine::RefPtr<engine::Animation> animation;
        bool busy = false;
    };
    using LookMap = std::map<std::string, std::vector<Look>, std::less<>>;
    static Look* freeLook(LookMap& looks, const std::string& name);
    // A new free picture of the animation, at the end of its list.
    Look& addPicture(const std::string& animation, const engine::RefPtr<engine::Animation>& anim);

    std::map<std::string, std::vector<Emitter>> _particle;
    std::map<std::string, engine::RefPtr<engine::Animation>> _animationData;
    LookMap _armatures;  // by armature name
    LookMap _pictures;   // by animation name
};

inline ResourcePool* g_resourcePool = nullptr;

engine::RefPtr<engine::Armature> takeArmature(const std::string& name);
engine::RefPtr<engine::Node> takePicture(const std::string& animation, const char* who);
// Gives the look back (or takes it out of its parent) and clears the reference.
void giveBackLook(engine::RefPtr<engine::Node>& look);

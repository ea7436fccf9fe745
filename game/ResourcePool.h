// The battle's particle emitters, made on demand per particle file and reused: a free emitter
// is hidden and parked off screen, a taken one is shown and follows its bullet.
//
// Contract: every emitter is a child of g_gameLayer at ZORDER_OBJECT_EFFECT and is also held by
// the pool, so it outlives changes of its parent until removeAllResources() releases it.
// getParticle() hands an emitter out unchanged (not restarted). Beside the emitters it keeps a
// cache of frame animations by id, held until removeAllResources().
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Animation.h"

namespace engine {
class ParticleSystem;
}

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

    // For tests: how many emitters a file has, and how many are busy.
    size_t emitterCount(const std::string& id) const;
    size_t busyCount(const std::string& id) const;

private:
    struct Emitter {
        engine::RefPtr<engine::ParticleSystem> system;
        bool busy = false;
    };
    void park(engine::ParticleSystem* p) const;

    std::map<std::string, std::vector<Emitter>> _particle;
    std::map<std::string, engine::RefPtr<engine::Animation>> _animationData;
};

inline ResourcePool* g_resourcePool = nullptr;

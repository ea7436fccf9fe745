// The battle's particle pool.
#include "ResourcePool.h"

#include "Global.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Animation.h"
#include "engine/render/FrameCache.h"
#include "layers/GameLayer.h"
#include "objects/Object.h"

// Lends out particle emitters by file name and animations by id, keeping an owning reference to
// each. addParticle() has to stock a file before getParticle() can lend from it, since a request
// never creates an emitter. A taken emitter stays in its list with a busy flag until
// recycleParticle() finds it again by its pointer. The destructor clears the global only if it
// still points here, so a newer pool that has been published keeps its place.
ResourcePool::~ResourcePool() {
    if (g_resourcePool == this) g_resourcePool = nullptr;
}

// Uses minus the whole screen width and height, so a free emitter lies well away from the visible
// area as well as being hidden.
void ResourcePool::park(engine::ParticleSystem* p) const {
    p->setPosition(static_cast<float>(-screenWidth()), static_cast<float>(-SCREEN_HEIGHT));
}

void ResourcePool::addParticle(const std::string& img, const std::string& plist) {
    if (!g_gameLayer) return;
    engine::RefPtr<engine::ParticleSystem> p = engine::ParticleSystem::create(plist);
    // A file that gives no emitter adds nothing to the pool, so later requests for it get nullptr.
    if (!p) return;
    p->setTextureFrame(engine::FrameCache::instance().frame(img));
    park(p.get());
    g_gameLayer->addChild(p, ZORDER_OBJECT_EFFECT);
    p->setVisible(false);
    // The plist name is the id that getParticle() expects. Each call adds one emitter, so three
    // calls for the same file allow three to be in use at once.
    _particle[plist].push_back({p, false});
}

engine::ParticleSystem* ResourcePool::getParticle(const std::string& id) {
    auto it = _particle.find(id);
    if (it == _particle.end()) return nullptr;
    // The first free emitter in order of creation is taken. When all are busy the caller gets
    // nullptr and has to do without the effect.
    for (Emitter& e : it->second) {
        if (e.busy) continue;
        e.busy = true;
        e.system->setVisible(true);
        return e.system.get();
    }
    return nullptr;
}

// The caller need not name the file, because every list is searched for the pointer. One that is
// not in the pool is left untouched.
void ResourcePool::recycleParticle(engine::ParticleSystem* particle) {
    for (auto& [id, list] : _particle) {
        for (Emitter& e : list) {
            if (e.system.get() != particle) continue;
            e.busy = false;
            particle->setVisible(false);
            park(particle);
            return;
        }
    }
}

void ResourcePool::removeAllResources() {
    _animationData.clear();
    for (auto& [id, list] : _particle) {
        for (Emitter& e : list) {
            // The layer holds its own reference, so dropping only the pool's would leave the
            // emitter in the scene.
            if (e.system) e.system->removeFromParent();
            e.system = nullptr;
        }
    }
}

void ResourcePool::addAnimationData(const std::string& id, engine::RefPtr<engine::Animation> data) {
    _animationData[id] = std::move(data);
}

engine::Animation* ResourcePool::getAnimationData(const std::string& id) const {
    auto it = _animationData.find(id);
    // An id that holds an empty reference is treated like an unknown one. The pointer returned is
    // borrowed from the cache and must not be relied on after the id is replaced.
    if (it == _animationData.end() || !it->second) {
        engine::log("[ResourcePool:getAnimationData]: 没有这个动画数据", id);
        return nullptr;
    }
    return it->second.get();
}

size_t ResourcePool::emitterCount(const std::string& id) const {
    auto it = _particle.find(id);
    return it == _particle.end() ? 0 : it->second.size();
}

size_t ResourcePool::busyCount(const std::string& id) const {
    auto it = _particle.find(id);
    if (it == _particle.end()) return 0;
    size_t n = 0;
    for (const Emitter& e : it->second) n += e.busy ? 1 : 0;
    return n;
}

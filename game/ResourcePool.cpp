// The battle's particle pool.
#include "ResourcePool.h"

#include "Global.h"
#include "engine/action/Actions.h"
#include "engine/action/FrameActions.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Animation.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "layers/GameLayer.h"
#include "objects/Object.h"

// Lends out particle emitters, armatures and looping pictures and takes them back for the next
// user. Entries sit in lists keyed by name, and each carries a busy flag that decides whether it
// may be handed out. Recycling an emitter hides and parks it without touching its parent, whereas
// a look is taken out of its parent and reset. The free functions at the end go through
// g_resourcePool when it is set and otherwise build and detach looks themselves. The destructor
// clears that global only while it still points at this pool, so a pool that has already been
// replaced leaves its successor in place.
ResourcePool::~ResourcePool() {
    if (g_resourcePool == this) g_resourcePool = nullptr;
}

// Moves the emitter one screen left of and one screen below its parent's origin: with a 960 by 640
// screen, to (-960, -640).
void ResourcePool::park(engine::ParticleSystem* p) const {
    p->setPosition(static_cast<float>(-screenWidth()), static_cast<float>(-SCREEN_HEIGHT));
}

// Without a game layer or a loadable particle file nothing is added. The list for the file is then
// not created either, so getParticle() goes on answering nullptr for it.
void ResourcePool::addParticle(const std::string& img, const std::string& plist) {
    if (!g_gameLayer) return;
    engine::RefPtr<engine::ParticleSystem> p = engine::ParticleSystem::create(plist);
    if (!p) return;
    p->setTextureFrame(engine::FrameCache::instance().frame(img));
    park(p.get());
    g_gameLayer->addChild(p, ZORDER_OBJECT_EFFECT);
    p->setVisible(false);
    // The key is the particle file, not the image: two images added for one file share a list, and
    // getParticle() hands out whichever comes first and is free.
    _particle[plist].push_back({p, false});
}

engine::ParticleSystem* ResourcePool::getParticle(const std::string& id) {
    auto it = _particle.find(id);
    if (it == _particle.end()) return nullptr;
    // The earliest made free emitter wins. When all are busy the caller gets nullptr, because
    // lists grow through addParticle() only.
    for (Emitter& e : it->second) {
        if (e.busy) continue;
        e.busy = true;
        e.system->setVisible(true);
        return e.system.get();
    }
    return nullptr;
}

void ResourcePool::recycleParticle(engine::ParticleSystem* particle) {
    // The emitter arrives without its file name, so every list is searched for the pointer itself.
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
    for (LookMap* looks : {&_armatures, &_pictures}) {
        for (auto& [name, list] : *looks) {
            for (Look& l : list) l.node->removeFromParent();
        }
        looks->clear();
    }
    for (auto& [id, list] : _particle) {
        for (Emitter& e : list) {
            if (e.system) e.system->removeFromParent();
            e.system = nullptr;
        }
    }
}

void ResourcePool::addAnimationData(const std::string& id, engine::RefPtr<engine::Animation> data) {
    _animationData[id] = std::move(data);
}

// The pointer is borrowed. The pool drops its own reference when the id is given another animation
// or when removeAllResources() runs. An id that holds a null animation counts as missing.
engine::Animation* ResourcePool::getAnimationData(const std::string& id) const {
    auto it = _animationData.find(id);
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

// ---- looks

namespace {

// The animation of a pickup's picture, or nullptr with the pickup's log line.
engine::RefPtr<engine::Animation> pictureAnimation(const std::string& animation, const char* who) {
    engine::RefPtr<engine::Animation> anim = engine::AnimationStore::instance().get(animation);
    // An animation without frames counts as missing, because the callers go on to use
    // frames().front(), which needs at least one.
    if (anim && !anim->frames().empty()) return anim;
    engine::log(std::string("[") + who + ":init]: 动画不存在 " + animation);
    return nullptr;
}

engine::RefPtr<engine::Action> pictureLoop(const engine::RefPtr<engine::Animation>& anim) {
    return engine::repeatForever(engine::animate(anim));
}

}  // namespace

// The answer points into a vector, so it must be used before that list grows or is erased. Looking
// up with find() keeps a mere question from creating an empty list.
ResourcePool::Look* ResourcePool::freeLook(LookMap& looks, const std::string& name) {
    auto it = looks.find(name);
    if (it == looks.end()) return nullptr;
    for (Look& l : it->second)
        if (!l.busy) return &l;
    return nullptr;
}

engine::RefPtr<engine::Armature> ResourcePool::getArmature(const std::string& name) {
    if (Look* l = freeLook(_armatures, name)) {
        l->busy = true;
        // The cast holds because _armatures is filled from Armature::create() only.
        return engine::RefPtr<engine::Armature>(static_cast<engine::Armature*>(l->node.get()));
    }
    engine::RefPtr<engine::Armature> a = engine::Armature::create(name);
    _armatures[name].push_back({a, nullptr, nullptr, true});
    return a;
}

// The count is a total that includes busy armatures: with 3 in the list, a count of 5 makes 2 more
// and a count of 2 makes none.
void ResourcePool::prepareArmatures(const std::string& name, size_t count) {
    std::vector<Look>& list = _armatures[name];
    list.reserve(count);
    while (list.size() < count) list.push_back({engine::Armature::create(name), nullptr, nullptr});
}

ResourcePool::Look& ResourcePool::addPicture(const std::string& animation,
                                             const engine::RefPtr<engine::Animation>& anim) {
    engine::RefPtr<engine::Sprite> s = engine::Sprite::createWithFrame(anim->frames().front());
    // recycleLook() finds a picture's list by this name, so it must stay equal to the key in
    // _pictures.
    s->setName(animation);
    std::vector<Look>& list = _pictures[animation];
    list.push_back({s, pictureLoop(anim), anim});
    return list.back();
}

void ResourcePool::preparePictures(const std::string& animation, size_t count) {
    engine::RefPtr<engine::Animation> anim = engine::AnimationStore::instance().get(animation);
    if (!anim || anim->frames().empty()) return;
    std::vector<Look>& list = _pictures[animation];
    // An animation registered again under the name is another object, so the list starts over. A
    // picture still worn then has no entry left, and recycleLook() will only detach it.
    if (!list.empty() && list.front().animation != anim) list.clear();
    list.reserve(count);
    while (list.size() < count) addPicture(animation, anim);
}

engine::RefPtr<engine::Node> ResourcePool::getPicture(const std::string& animation,
                                                      const char* who) {
    engine::RefPtr<engine::Animation> anim = pictureAnimation(animation, who);
    if (!anim) return nullptr;
    Look* l = freeLook(_pictures, animation);
    if (l && l->animation != anim) {
        // The animation was registered again since: its old pictures are not used again.
        _pictures.erase(animation);
        // The erase destroyed the list this pointed into, so a new picture has to be made.
        l = nullptr;
    }
    if (!l) l = &addPicture(animation, anim);
    l->busy = true;
    auto* s = static_cast<engine::Sprite*>(l->node.get());
    // A reused sprite still shows the frame at which its last loop was stopped, so it is set back
    // to the first one before the loop runs.
    s->setFrame(anim->frames().front());
    s->runAction(l->loop);
    return l->node;
}

void ResourcePool::recycleLook(engine::Node* look) {
    if (!look) return;
    // Leaving the parent may drop the last other reference. This one keeps the node alive until
    // the function ends.
    engine::RefPtr<engine::Node> hold(look);
    look->removeFromParent();
    auto* armature = dynamic_cast<engine::Armature*>(look);
    LookMap& looks = armature ? _armatures : _pictures;
    auto it = looks.find(armature ? armature->armatureName() : look->name());
    if (it == looks.end()) return;
    for (Look& l : it->second) {
        // A matching name is not enough: a look made elsewhere, or one whose entry was dropped,
        // can carry it too. Only the same node is reset and freed.
        if (l.node.get() != look) continue;
        l.busy = false;
        look->stopAllActions();
        look->setPosition(0, 0);
        look->setScale(1);
        look->setRotation(0);
        look->setColor({255, 255, 255});
        look->setOpacity(255);
        look->setVisible(true);
        if (armature) armature->reset();
        return;
    }
}

size_t ResourcePool::lookCount(const std::string& name) const {
    size_t n = 0;
    for (const LookMap* looks : {&_armatures, &_pictures})
        if (auto it = looks->find(name); it != looks->end()) n += it->second.size();
    return n;
}

engine::RefPtr<engine::Armature> takeArmature(const std::string& name) {
    return g_resourcePool ? g_resourcePool->getArmature(name) : engine::Armature::create(name);
}

engine::RefPtr<engine::Node> takePicture(const std::string& animation, const char* who) {
    if (g_resourcePool) return g_resourcePool->getPicture(animation, who);
    engine::RefPtr<engine::Animation> anim = pictureAnimation(animation, who);
    if (!anim) return nullptr;
    engine::RefPtr<engine::Sprite> s = engine::Sprite::createWithFrame(anim->frames().front());
    s->runAction(pictureLoop(anim));
    return s;
}

void giveBackLook(engine::RefPtr<engine::Node>& look) {
    if (!look) return;
    if (g_resourcePool) {
        g_resourcePool->recycleLook(look.get());
    } else {
        look->removeFromParent();
    }
    // With the reference cleared, giving the same variable back twice does nothing the second
    // time.
    look = nullptr;
}

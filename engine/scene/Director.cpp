// The scene switch and the animation phase list.
#include "engine/scene/Director.h"

#include <cmath>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/MainQueue.h"
#include "engine/scene/Scene.h"

namespace engine {

Director& Director::get() {
    // Never destroyed: nodes still alive at process exit must not outlive their director.
    static Director* instance = new Director();
    return *instance;
}

void Director::replaceScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    _pending = scene;
}

void Director::applyPendingScene() {
    // A hook of the switch may ask for yet another scene; that one follows at once.
    for (int guard = 0; _pending && guard < 16; ++guard) {
        RefPtr<Scene> next = std::move(_pending);
        if (next == _running) continue;
        if (_running) {
            RefPtr<Scene> old = _running;
            old->exitTree();
            old->cleanup();
            _running = nullptr;
            old = nullptr;  // released before the new scene enters
        }
        _running = next;
        next->enterTree();
    }
}

Size Director::visibleSizeFor(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return {960, kDesignHeight};
    float w = std::round(static_cast<float>(pixelWidth) * kDesignHeight /
                         static_cast<float>(pixelHeight));
    return {w, kDesignHeight};
}

uint64_t Director::addAnimationHook(AnimationHook hook) {
    uint64_t h = _nextHook++;
    _hooks.push_back({h, std::move(hook), false});
    return h;
}

void Director::removeAnimationHook(uint64_t handle) {
    for (auto& e : _hooks) {
        if (e.handle == handle) e.dead = true;
    }
    if (!_runningHooks) std::erase_if(_hooks, [](const HookEntry& e) { return e.dead; });
}

void Director::runAnimationHooks(double dt) {
    if (_runningHooks) return;
    _runningHooks = true;
    const size_t count = _hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (_hooks[i].dead) continue;
        AnimationHook fn = _hooks[i].fn;
        protect([&] { fn(static_cast<float>(dt)); });
    }
    _runningHooks = false;
    std::erase_if(_hooks, [](const HookEntry& e) { return e.dead; });
}

void Director::releaseAfterDispatch(RefPtr<Ref> object) {
    if (object) _afterDispatch.push_back(std::move(object));
}

void Director::releaseDispatched() {
    // A destructor may keep yet another object; that one goes in the next round.
    for (int guard = 0; !_afterDispatch.empty() && guard < 16; ++guard) {
        std::vector<RefPtr<Ref>> done;
        done.swap(_afterDispatch);
    }
}

void Director::reset() {
    _pending = nullptr;
    if (_running) {
        RefPtr<Scene> old = std::move(_running);
        old->exitTree();
        old->cleanup();
    }
    _pending = nullptr;
    _scheduler.cancelAll();
    _scheduler.setTimeScale(1.0f);
    _touches.reset();
    discardMainQueue();
    // Every hook goes, also those of nodes that outlive the scene (their removal later is a
    // no-op: handles are never reused). The swap comes first, as a capture's destructor may
    // remove its own hook.
    for (auto& e : _hooks) e.dead = true;
    std::vector<HookEntry> dropped;
    if (!_runningHooks) dropped.swap(_hooks);
    releaseDispatched();
    _endRequested = false;
    _visibleSize = {960, kDesignHeight};
}

}  // namespace engine

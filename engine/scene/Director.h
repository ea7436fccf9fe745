// The director of scenes: which scene runs, the deferred switch to the next one, the visible
// size, and the engine-wide services of the main loop (scheduler, actions, input dispatch,
// the animation phase).
//
// Contract:
// - replaceScene() only records the next scene (the first call runs the first scene); the
//   switch happens when the main loop calls applyPendingScene(): at the frame's start and
//   after each phase of the frame. Until then runningScene() is still the old scene. A later
//   call before the switch wins; a scene replaced before it ever ran is released unentered.
// - The switch, in this order: the old scene's exit hooks (children before their parents, the
//   scene's own last), its cleanup (actions stop, listeners detach), its release; then the
//   new scene becomes the running scene and enters (its held actions start).
// - A scene built and never run can be destroyed at any time.
// - Global timers and the time scale are kept across switches.
// - The visible size is W x 640 with W from the window's aspect ratio (960 on 3:2); layers and
//   scenes take it as their content size when made.
// - reset() ends the running scene (exit hooks, cleanup), drops a pending one, cancels every
//   timer and callback, drops every animation hook and the main-thread work not yet run,
//   forgets touches and sets the time scale back to 1 (used between tests and when an
//   application ends), and lets go of what releaseAfterDispatch() kept. Nothing registered
//   before a reset runs after it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/sched/Scheduler.h"

namespace engine {

class Scene;

class Director {
public:
    static constexpr float kDesignHeight = 640;

    // The process-wide director (it always exists).
    static Director& get();

    Scene* runningScene() const { return _running.get(); }
    void replaceScene(const RefPtr<Scene>& scene);
    // Same as replaceScene; reads better for the first scene.
    void runScene(const RefPtr<Scene>& scene) { replaceScene(scene); }
    bool hasPendingScene() const { return static_cast<bool>(_pending); }
    // Performs a requested switch; the main loop calls it between phases.
    void applyPendingScene();

    Size visibleSize() const { return _visibleSize; }
    void setVisibleSize(Size s) { _visibleSize = s; }
    // The design width for a window of the given pixel size (height fixed at 640).
    static Size visibleSizeFor(int pixelWidth, int pixelHeight);

    Scheduler& scheduler() { return _scheduler; }
    ActionManager& actionManager() { return _actions; }
    TouchDispatcher& touchDispatcher() { return _touches; }
    KeyDispatcher& keyDispatcher() { return _keys; }

    // The global time scale (see Scheduler.h).
    float timeScale() const { return _scheduler.timeScale(); }
    void setTimeScale(float s) { _scheduler.setTimeScale(s); }

    // Animation phase: skeletal and frame animations and particles register a hook that the
    // main loop calls after the action tick with the scaled frame time, in registration order,
    // each inside the error boundary. Hooks added while the phase runs first run next frame;
    // removal is idempotent and safe from inside a hook.
    using AnimationHook = std::function<void(float dt)>;
    uint64_t addAnimationHook(AnimationHook hook);
    void removeAnimationHook(uint64_t handle);
    void runAnimationHooks(double dt);

    // Keeps an object alive until the dispatch into game code that is running has returned:
    // the main loop lets go after each phase of the frame, reset() at once. A node that
    // removes itself inside its own handler stays usable until that handler ends.
    void releaseAfterDispatch(RefPtr<Ref> object);
    // Lets go of what releaseAfterDispatch kept (the main loop calls it between phases).
    void releaseDispatched();

    // Asks the application to end after the current frame.
    void end() { _endRequested = true; }
    bool endRequested() const { return _endRequested; }

    void reset();

private:
    Director() = default;

    struct HookEntry {
        uint64_t handle;
        AnimationHook fn;
        bool dead = false;
    };

    RefPtr<Scene> _running;
    RefPtr<Scene> _pending;
    Size _visibleSize{960, kDesignHeight};
    Scheduler _scheduler;
    ActionManager _actions;
    TouchDispatcher _touches;
    KeyDispatcher _keys;
    std::vector<HookEntry> _hooks;
    std::vector<RefPtr<Ref>> _afterDispatch;
    uint64_t _nextHook = 1;
    bool _runningHooks = false;
    bool _endRequested = false;
};

}  // namespace engine

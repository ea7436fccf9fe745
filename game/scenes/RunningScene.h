// The scene of one battle: the backdrop at z-order 1, the director at 2 and the HUD at 3, and
// the battle's only per-frame callback, which updates the backdrop and then the director.
//
// Contract: g_gameLayer and g_controlLayer are this battle's layers from the construction until
// the scene exits. Pause() drops the per-frame callback and Resume() restores it; node actions,
// global timers and touches go on meanwhile.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

class ControlLayer;
class GameLayer;
class MapLayer;

class RunningScene : public engine::Scene {
public:
    RunningScene();
    ~RunningScene() override;

    void onEnter() override;
    void onExit() override;
    void update(double dt);
    void Pause();
    void Resume();

    MapLayer* _mapLayer = nullptr;
    GameLayer* _gameLayer = nullptr;
    ControlLayer* _controlLayer = nullptr;
    engine::SchedulerHandle _handle = 0;
};

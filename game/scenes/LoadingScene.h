// The scene between a level's start and its battle: reports the level start, loads the level's
// images one by one behind a progress bar, registers their sheets, builds the battle's frame
// animations, loads the skeletal animation files one by one, then replaces itself with a new
// RunningScene and preloads the battle's sounds.
//
// Contract:
// - What is loaded is fixed at construction, from `curLevel` of the run-time record: five fixed
//   images and sheets plus the level's map and the skins of its monsters; eight effect files
//   plus the skeletal file of every fighter resource of the level and of the equipped role.
// - Entering makes g_resourcePool (the battle's particle pool; the director empties it) and
//   starts the chain 0.5 s later, once. Every callback runs on the main thread; a callback that
//   comes after the scene is gone does nothing.
// - Loaded images, sheets, animations and files stay in the engine's caches afterwards.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

namespace engine {
class DigitLabel;
class ProgressBar;
class Sprite;
}  // namespace engine

class LoadingScene : public engine::Scene {
public:
    LoadingScene();
    ~LoadingScene() override;

    void onEnter() override;
    void onExit() override;

    void onLoad();
    void onLoadingFinished();
    void cacheFrameAnimation();
    void onArmatureLoad(float percent);
    void onArmatureFinished();
    void updateLoadBar();
    void prePlaySound();

    // The battle's particle pool: made here when a loading scene enters (replacing one left
    // over), emptied and cleared by the director's exit. A pool set by someone else is only
    // emptied and forgotten, never deleted.
    static void makeResourcePool();
    static void releaseResourcePool();

    // The percent a refresh shows for these counters.
    static int loadPercent(int image, int armature, int images, int armatures);

    int _curLoadResIndex = 0;
    int _curArmature = 0;
    engine::SchedulerHandle _handler = 0;
    std::vector<std::string> _res;         // images, in loading order
    std::vector<std::string> _resToFrame;  // sheets to register, in order
    std::vector<std::string> _armatures;   // skeletal animation files, in loading order

    engine::ProgressBar* _bar = nullptr;
    engine::Sprite* _light = nullptr;
    engine::DigitLabel* _number = nullptr;
    engine::Sprite* _numberBg = nullptr;
    engine::Sprite* _percentSign = nullptr;
    bool _finished = false;  // the battle scene has been made

private:
    void requestImage();
    void requestArmature();
    void buildScreen();
    void collectLevel();
};

// The battle scene.
#include "scenes/RunningScene.h"

#include <string>

#include "DataManager.h"
#include "Global.h"
#include "data/LevelDefine.h"
#include "engine/scene/Director.h"
#include "engine/core/Log.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "layers/MapLayer.h"

// Assembles one battle from three layers and drives two of them from a single scheduler callback.
// The constructor looks up the current level's map, creates and adds the layers, and resets the
// runtime data last. The handle records whether the callback is scheduled: onEnter sets it, Pause
// cancels and zeroes it, and Resume schedules again only when it is zero, so repeated calls never
// stack two updates.
RunningScene::RunningScene() {
    engine::log("[RunningScene:init]:---------------------");
    // Stays empty when there is no data manager or the level isn't found; the backdrop is still
    // created, with an empty map name.
    std::string map;
    if (g_dm) {
        const LevelInfo* info = LevelDefine::find(g_dm->_runTime.curLevel);
        if (info) map = info->map;
    }
    auto mapLayer = engine::makeRef<MapLayer>(map, 1);
    mapLayer->setSpeedRate(1);
    auto gameLayer = engine::makeRef<GameLayer>();
    auto controlLayer = engine::makeRef<ControlLayer>();
    _mapLayer = mapLayer.get();
    _gameLayer = gameLayer.get();
    _controlLayer = controlLayer.get();
    addChild(mapLayer, 1, 1);
    addChild(gameLayer, 2, 2);
    addChild(controlLayer, 3, 3);
    if (g_dm) g_dm->resetRuntimeData();
}

RunningScene::~RunningScene() {
    // Covers a scene destroyed without having exited, and leaves the globals alone when they
    // already point to another battle's layers.
    if (g_gameLayer == _gameLayer) g_gameLayer = nullptr;
    if (g_controlLayer == _controlLayer) g_controlLayer = nullptr;
}

void RunningScene::onEnter() {
    engine::log("[RunningScene:onEnter]:---------------------");
    _handle = engine::Director::get().scheduler().scheduleUpdate([this](double dt) { update(dt); },
                                                               this);
}

void RunningScene::update(double dt) {
    // The backdrop moves before the director, so the director's step sees this frame's backdrop.
    if (_mapLayer) _mapLayer->update(dt);
    if (_gameLayer) _gameLayer->update(dt);
}

void RunningScene::Pause() {
    if (!_handle) return;
    engine::Director::get().scheduler().cancel(_handle);
    _handle = 0;
}

void RunningScene::Resume() {
    if (_handle) return;
    _handle = engine::Director::get().scheduler().scheduleUpdate([this](double dt) { update(dt); },
                                                               this);
}

void RunningScene::onExit() {
    engine::log("[RunningScene:onExit]:---------------------");
    if (_handle) {
        engine::Director::get().scheduler().cancel(_handle);
        _handle = 0;
    }
    g_gameLayer = nullptr;
    g_controlLayer = nullptr;
}

// The director's pause and resume, and the stand-ins of the kill bomb and the shield, which
// only log until the director carries them out.
#include "Global.h"
#include "SoundManager.h"
#include "engine/core/Log.h"
#include "layers/GameLayer.h"
#include "scenes/RunningScene.h"

void GameLayer::Pause() {
    _pause = true;
    if (auto* scene = dynamic_cast<RunningScene*>(parent())) scene->Pause();
    if (g_sm) g_sm->pauseMusic();
}

void GameLayer::Resume() {
    _pause = false;
    if (auto* scene = dynamic_cast<RunningScene*>(parent())) scene->Resume();
    if (g_sm) g_sm->resumeMusic();
}

// Stand-in: the kill bomb itself is not built yet.
void GameLayer::onKill() { engine::log("[GameLayer:onKill]:"); }

// Stand-in: the shield itself is not built yet.
void GameLayer::onProtect() { engine::log("[GameLayer:onProtect]:"); }

// The director's pause and resume.
#include "Global.h"
#include "SoundManager.h"
#include "layers/GameLayer.h"
#include "scenes/RunningScene.h"

// Sets the layer's own pause flag first, then passes the pause or resume on to a RunningScene
// parent and to the music, skipping whichever is absent.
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

// Sounds by name, with the player's music and effect switches.
#include "SoundManager.h"

#include "Global.h"
#include "config/PlayerRecord.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"

namespace {

// Before the record exists the switches are at their defaults (on).
bool musicOn() { return !g_data || g_data->isPlaySound; }
bool effectsOn() { return !g_data || g_data->isPlayEffect; }

}  // namespace

// The table is held by reference, so it must outlive the manager; the platform's name matters only
// for this choice.
SoundManager::SoundManager(std::string_view platform) : _table(Sound(platform)) {}

// The returned pointer leads into the table. A null result has already been logged, so callers
// just stop without a message of their own.
const SoundEntry* SoundManager::find(std::string_view name) const {
    auto it = _table.find(name);
    if (it == _table.end()) {
        engine::log("[SoundManager]: 没有这个声音", name);
        return nullptr;
    }
    return &it->second;
}

void SoundManager::playBackgroundMusic(std::string_view name) {
    engine::log("播放音乐");
    // With the switch off this returns before the lookup, so an unknown name goes unlogged and
    // music already playing is left alone.
    if (!musicOn()) return;
    const SoundEntry* e = find(name);
    if (!e) return;
    engine::log("播放音乐", e->file);
    engine::audio().playMusic(e->file);
}

int SoundManager::playSound(std::string_view name, bool loop) {
    if (!effectsOn()) return 0;
    const SoundEntry* e = find(name);
    // Both refusals give the same 0, so a caller cannot tell a silenced effect from an unknown
    // name.
    if (!e) return 0;
    return engine::audio().playEffect(e->file, loop);
}

void SoundManager::pauseMusic() { engine::audio().pauseMusic(); }

void SoundManager::resumeMusic() {
    if (musicOn()) engine::audio().resumeMusic();
}

void SoundManager::stopBackgroundMusic() { engine::audio().stopMusic(); }

void SoundManager::preloadSound(std::string_view name) {
    if (const SoundEntry* e = find(name)) engine::audio().preloadEffect(e->file);
}

void SoundManager::preloadAllMusic() {
    for (const auto& [name, e] : _table) engine::audio().preloadMusic(e.file);
}

void SoundManager::stopSound(int handle) { engine::audio().stopEffect(handle); }

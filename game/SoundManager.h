// The sound manager g_sm: plays every sound of the game by name through the sound table of the
// platform, applying the player's two switches of g_data (isPlaySound for the music,
// isPlayEffect for the effects), read afresh at each call. It keeps no state of its own beyond
// the table chosen at construction; an unknown name plays nothing and logs one line.
#pragma once

#include <string_view>

#include "data/SoundTable.h"

class SoundManager {
public:
    // platform: the platform's name in lower case; "android" picks the Android files.
    explicit SoundManager(std::string_view platform);

    // Plays the music in place of any playing; no loop flag is given, so the audio engine's
    // default decides whether it repeats. Nothing plays while the music switch is off.
    void playBackgroundMusic(std::string_view name);
    // The effect's handle, or 0 when the effect switch is off (or the name is unknown, or the
    // audio's voice limit drops this start).
    int playSound(std::string_view name, bool loop = false);
    void pauseMusic();
    // Resumes only while the music switch is on.
    void resumeMusic();
    // Stops the music and releases its data, whatever the switches.
    void stopBackgroundMusic();
    void preloadSound(std::string_view name);
    // Preloads every file of the table as music.
    void preloadAllMusic();
    void stopSound(int handle);

    const SoundTable& table() const { return _table; }

private:
    const SoundEntry* find(std::string_view name) const;

    const SoundTable& _table;
};

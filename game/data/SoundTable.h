// The sound table: sound names to files, one set for Android and one for every other platform.
#pragma once

#include <map>
#include <string>
#include <string_view>

struct SoundEntry {
    std::string file;
    bool music = false;  // played as the background music rather than as an effect
};

using SoundTable = std::map<std::string, SoundEntry, std::less<>>;

// The table for a platform name: "android" gets its own set, every other name the "other" set.
const SoundTable& Sound(std::string_view platform);

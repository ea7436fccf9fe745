// Level scripts: each level's ordered list of enemy waves, keyed by script name ("Level0" ..
// "Level21"). A wave places its main group once and may keep placing one branch group.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/TrackDefine.h"
#include "engine/core/Geometry.h"

// One enemy of a group.
struct EnemyEntry {
    std::string id;        // monster id (a row of the monster table)
    float delay = 0;       // seconds the enemy waits at its slot before its path starts
    std::string path{};    // movement path id
    ShootTracks shootPos;  // tracks installed at each shoot position (lists may be empty)
    std::optional<std::string> drop{};  // tool released at its death: "kill", "protect", "upgrade"
    bool boss = false;                  // a boss; on a main-group entry it makes a boss wave
    std::optional<int> hpbar{};         // with `boss`: stacked health bars 1..5; absent: 5
    std::optional<ShootTracks> shootPos_angry{};  // tracks switched on when the boss turns angry
    std::optional<std::string> path_angry{};      // path the boss takes when it turns angry
};

// Which formation a group uses and where: the anchor is (screen width + pos.x, pos.y).
struct FormationPlacement {
    std::string id{};
    engine::Vec2 pos{};
};

struct WaveGroup {
    FormationPlacement formation{};
    std::vector<EnemyEntry> list{};  // in placing order; entries beyond the capacity are dropped
    std::optional<float> time{};     // branch group: seconds between placements (required there)
    std::optional<float> delay{};    // branch group: first placement after the main; absent: 1 s
    bool boss = false;               // written on one group record; never read
};

struct Wave {
    WaveGroup main{};                   // placed once when the wave starts
    std::optional<WaveGroup> branch{};  // placed again and again until the next wave starts
};

// Waves in playing order (at least one).
using LevelScript = std::vector<Wave>;
using LevelScriptTable = std::map<std::string, LevelScript, std::less<>>;

namespace LevelScripts {
// The script of a name ("Level1"), or nullptr when there is none.
const LevelScript* find(std::string_view name);
// Every script, built on first use and never changed.
const LevelScriptTable& all();
}  // namespace LevelScripts

// Shorthands for writing level scripts, and the script makers that LevelScript.cpp collects.
// Only the files of this directory include it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "data/level/LevelScript.h"

namespace level {

inline const std::string UP = "upgrade";

// An entry firing `track` from the shoot position "gun"; with `drop` it releases that tool.
inline EnemyEntry E(const std::string& id, float delay, const std::string& path,
                    const std::string& track, std::optional<std::string> drop = std::nullopt) {
    return {.id = id,
            .delay = delay,
            .path = path,
            .shootPos = {{"gun", {track}}},
            .drop = std::move(drop)};
}

inline WaveGroup G(const std::string& formation, engine::Vec2 pos, std::vector<EnemyEntry> list) {
    return {.formation = {formation, pos}, .list = std::move(list)};
}

// A branch group: first placed `delay` seconds after its wave starts (1 when absent), then
// every `time` seconds.
inline WaveGroup B(const std::string& formation, engine::Vec2 pos, std::vector<EnemyEntry> list,
                   float time, std::optional<float> delay = std::nullopt) {
    return {.formation = {formation, pos}, .list = std::move(list), .time = time, .delay = delay};
}

inline std::vector<EnemyEntry> join(std::initializer_list<std::vector<EnemyEntry>> parts) {
    std::vector<EnemyEntry> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Entries of one monster with the given delays on one path, all firing `track`; the entries at
// the positions in `drops` (counting from 1) release an upgrade.
inline std::vector<EnemyEntry> run(const std::string& id, std::initializer_list<float> delays,
                                   const std::string& path, const std::string& track,
                                   std::initializer_list<int> drops = {}) {
    std::vector<EnemyEntry> list;
    int k = 0;
    for (float d : delays) {
        ++k;
        bool drops_ = false;
        for (int p : drops) drops_ = drops_ || p == k;
        list.push_back(E(id, d, path, track, drops_ ? std::optional(UP) : std::nullopt));
    }
    return list;
}

// The recurring building blocks of the scripts.

// A file of four from one point, half a second apart.
inline WaveGroup file4(const std::string& id, engine::Vec2 pos, const std::string& path,
                       const std::string& track, std::initializer_list<int> drops = {}) {
    return G("fpoint_4_0_0", pos, run(id, {0, 0.5, 1, 1.5}, path, track, drops));
}

// A column of four at the right edge: the middle two straight on, the outer two parting.
inline WaveGroup column(const std::string& id, engine::Vec2 pos, const std::string& track,
                        std::initializer_list<float> delays = {0, 0, 0, 0},
                        std::initializer_list<int> drops = {}) {
    static const char* const paths[4] = {"ZX001", "ZZ001", "ZZ001", "ZX002"};
    std::vector<EnemyEntry> list;
    int k = 0;
    for (float d : delays) {
        bool drops_ = false;
        for (int p : drops) drops_ = drops_ || p == k + 1;
        list.push_back(E(id, d, paths[k % 4], track, drops_ ? std::optional(UP) : std::nullopt));
        ++k;
    }
    return G("Level1_03", pos, std::move(list));
}

// A diagonal line of four dropping in from above (budong002) or rising from below
// (budong003), the lowest first.
inline WaveGroup lineDown(const std::string& id, const std::string& track,
                          std::initializer_list<int> drops = {}) {
    return G("Level1_06", {-50, 0}, run(id, {1.5, 1, 0.5, 0}, "budong002", track, drops));
}
inline WaveGroup lineUp(const std::string& id, const std::string& track,
                        std::initializer_list<int> drops = {}) {
    return G("Level1_07", {-50, 0}, run(id, {1.5, 1, 0.5, 0}, "budong003", track, drops));
}

// Four and four from above and below the right edge, levelling out to the left.
inline WaveGroup dives(const std::string& id, const std::string& track,
                       std::initializer_list<int> drops = {}) {
    auto list = join(
        {run(id, {0, 0.5, 1, 1.5}, "BYZ003", track), run(id, {0, 0.5, 1, 1.5}, "BYZ004", track)});
    for (int p : drops) list[static_cast<size_t>(p - 1)].drop = UP;
    return G("fpoint_8_rt_rb", {0, 0}, std::move(list));
}

// Four and four half-loops from the top and bottom files, the second four later.
inline WaveGroup loops(const std::string& top, const std::string& bottom,
                       const std::string& topTrack, const std::string& bottomTrack,
                       std::initializer_list<int> drops = {}) {
    auto list = join({run(top, {0, 0.5, 1, 1.5}, "BYZ001", topTrack),
                      run(bottom, {2.5, 3, 3.5, 4}, "BYZ002", bottomTrack)});
    for (int p : drops) list[static_cast<size_t>(p - 1)].drop = UP;
    return G("fpoint_8_t_b", {150, 0}, std::move(list));
}

// Eight from one point: four on `pathA`, then four on `pathB` (delays 0 to 1.5 each), the
// entries' tracks alternating `trackA`, `trackB`.
inline WaveGroup eightFrom(const std::string& id, engine::Vec2 pos, const std::string& pathA,
                           const std::string& pathB, const std::string& trackA,
                           const std::string& trackB, std::initializer_list<int> drops = {}) {
    std::vector<EnemyEntry> list;
    const float delays[4] = {0, 0.5, 1, 1.5};
    for (int half = 0; half < 2; ++half)
        for (int k = 0; k < 4; ++k)
            list.push_back(
                E(id, delays[k], half == 0 ? pathA : pathB, k % 2 == 0 ? trackA : trackB));
    for (int p : drops) list[static_cast<size_t>(p - 1)].drop = UP;
    return G("fpoint_8_0_0", pos, std::move(list));
}

// Four and four from above and below the left of the screen (level 3's opening).
inline WaveGroup pincer(const std::string& id, const std::string& track,
                        std::initializer_list<int> drops = {}) {
    auto list = join(
        {run(id, {0, 0.5, 1, 1.5}, "Xia001", track), run(id, {0, 0.5, 1, 1.5}, "Shang001", track)});
    for (int p : drops) list[static_cast<size_t>(p - 1)].drop = UP;
    return G("fpoint_8_rt_rb2", {-400, 0}, std::move(list));
}

// Four and four dropping and rising into the left half of the screen, turning right.
inline std::vector<EnemyEntry> swarm8(const std::string& id, const std::string& track,
                                      std::initializer_list<float> lateDelays = {0, 0.5, 1, 1.5}) {
    return join({run(id, {0, 0.5, 1, 1.5}, "BY019", track), run(id, lateDelays, "BY020", track)});
}

// A block of nine coming down diagonally from above the top right corner.
inline WaveGroup nine(const std::string& id, const std::string& track,
                      std::initializer_list<int> drops = {}) {
    return G("Nine_1", {100, 0},
             run(id, {0, 0, 0, 0.25, 0.25, 0.25, 0.5, 0.5, 0.5}, "XZ01", track, drops));
}
inline WaveGroup nineUp(const std::string& id, const std::string& track,
                        std::initializer_list<int> drops = {}) {
    return G("Nine_2", {100, 0},
             run(id, {0, 0, 0, 0.25, 0.25, 0.25, 0.5, 0.5, 0.5}, "XZ02", track, drops));
}

// A boss entry: on the main group of a wave it makes a boss wave.
inline EnemyEntry boss(const std::string& id, const std::string& path, ShootTracks tracks,
                       std::optional<int> hpbar = std::nullopt,
                       std::optional<ShootTracks> angry = std::nullopt,
                       std::optional<std::string> pathAngry = std::nullopt) {
    return {.id = id,
            .delay = 0,
            .path = path,
            .shootPos = std::move(tracks),
            .boss = true,
            .hpbar = hpbar,
            .shootPos_angry = std::move(angry),
            .path_angry = std::move(pathAngry)};
}

LevelScript level0();
LevelScript level1();
LevelScript level2();
LevelScript level3();
LevelScript level4();
LevelScript level5();
LevelScript level6();
LevelScript level7();
LevelScript level8();
LevelScript level9();
LevelScript level10();
LevelScript level11();
LevelScript level12();
LevelScript level13();
LevelScript level14();
LevelScript level15();
LevelScript level16();
LevelScript level17();
LevelScript level18();
LevelScript level19();
LevelScript level20();
LevelScript level21();

}  // namespace level

// The parts of the bullet-track table, each filled by its own file, and the pieces the enemy and
// boss parts share; only the TrackDefine*.cpp files use this header.
#pragma once

#include "data/TrackDefine.h"

void addHeroTracks(TrackTable& t);
void addEnemyTracks(TrackTable& t);
void addBossTracks(TrackTable& t);

// Entries that fire one after another at headings from `from` to `to` degrees (`steps` of
// them, `time` apart), the last followed by `edelay`: a sweeping stream.
BulletTrack sweepTrack(float from, float to, int steps, float time, float edelay,
                       const BulletSpec& bullet);

namespace track_parts {

// The frames of the enemies' bullets.
inline constexpr const char* kOrb = "zd_enemy_1.png";       // small red orb
inline constexpr const char* kBigOrb = "zd_enemy_2.png";    // orange orb
inline constexpr const char* kCapsule = "zd_enemy_3.png";   // red capsule
inline constexpr const char* kSplitter = "zd_enemy_4.png";  // large yellow orb that breaks up

// A plain bullet; `lock` aims it at the hero when it leaves.
inline BulletSpec bullet(const char* image, float speed, bool lock = false) {
    return {.image = image, .speed = speed, .lock = lock};
}

// The enemies' laser: `line` beams `space` apart, every `time` seconds then `edelay`, each
// beam growing at `speed` and staying `dtime` seconds.
inline TrackEntry laser(float speed, int line, float space, float time, float edelay, float dtime) {
    return {
        .direction = "laser",
        .line = line,
        .space = space,
        .time = time,
        .edelay = edelay,
        .bullet = {
            .image = "jg_enemy.png", .speed = speed, .head = "jg_enemy_head.png", .dtime = dtime}};
}

}  // namespace track_parts

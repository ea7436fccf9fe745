// The bullet-track table and its lookup; the rows live in the TrackDefine*.cpp files. The
// frames they name, all in the sheet "res/image/bullet": hero "zd_hero_1.png" to
// "zd_hero_3.png", "zd_missile.png", "zd_wing.png", beam "jg_hero.png" + "jg_hero_head.png";
// enemy "zd_enemy_1.png" to "zd_enemy_4.png", "boss4001.png", "boss4002.png", beam
// "jg_enemy.png" + "jg_enemy_head.png".
#include "data/TrackDefine.h"

#include "data/TrackTables.h"

BulletTrack sweepTrack(float from, float to, int steps, float time, float edelay,
                       const BulletSpec& bullet) {
    BulletTrack track;
    for (int i = 0; i < steps; ++i) {
        float d = steps > 1 ? from + (to - from) * static_cast<float>(i) / (steps - 1) : from;
        track.push_back({.direction = d, .count = 1, .time = time, .bullet = bullet});
    }
    if (!track.empty()) track.back().edelay = edelay;
    return track;
}

namespace {

TrackTable build() {
    TrackTable t;

    // Examples of the form.
    t["track_test"] = {{.direction = 180,
                        .line = 5,
                        .angle = 10,
                        .count = 1,
                        .time = 0.2,
                        .edelay = 0.5,
                        .bullet = {.speed = 300}}};
    t["splitMore1"] = {{.direction = 0,
                        .count = 1,
                        .time = 5.5,
                        .bullet = {.image = "zd_hero_2.png",
                                   .speed = 260,
                                   .split = {{.time = 1, .line = 3, .angle = 30},
                                             {.time = 1, .line = 3, .angle = 20}}}}};
    t["float"] = {{.direction = 0, .count = 1, .time = 0.05, .bullet = {.speed = 600}}};
    // The template lists every field of an entry. Its bullet record was filed under a key that
    // nothing reads, so its bullet is empty and the track is not usable.
    t["example"] = {{.x = 0,
                     .y = 0,
                     .direction = 180,
                     .line = 1,
                     .space = 0,
                     .angle = 0,
                     .count = 1,
                     .time = 1,
                     .edelay = 0,
                     .animation = "Shoot",
                     .bullet = {}}};
    // The load test's light stream.
    t["track_performance"] = {
        {.direction = 180, .time = 1.5, .bullet = {.image = "zd_enemy_1.png", .speed = 220}}};

    addHeroTracks(t);
    addEnemyTracks(t);
    addBossTracks(t);
    return t;
}

}  // namespace

namespace TrackDefine {

const TrackTable& all() {
    static const TrackTable table = build();
    return table;
}

const BulletTrack* find(std::string_view id) {
    const auto& t = all();
    auto it = t.find(id);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace TrackDefine
